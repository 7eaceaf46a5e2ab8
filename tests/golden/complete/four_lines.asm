X
    mov eax, 1

    ret
