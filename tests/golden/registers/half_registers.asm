; 16-bit halves and the scratch registers.

Method Word.Low, uses ebx
    mov bx, 1                   ; ebx preserves bx
MethodEnd

Method Word.High, uses bx
    mov ebx, 1                  ; bx does not preserve ebx
MethodEnd

Method Word.Both
    mov bx, 1
    mov ebx, 2
    mov di, si
MethodEnd

Method Word.Scratch, uses eax ecx edx
    mov ax, 1                   ; eax is needed by ax
    mov ecx, 2
MethodEnd

Method Word.Frame, uses ebp
    mov ebp, esp
    mov eax, ecx
    add edx, eax
MethodEnd

Method Word.Short, uses esi
    mov s, 1                    ; s is taken for a register but is no si
MethodEnd
