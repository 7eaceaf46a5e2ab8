; Counter: counts in a 16-bit register half.

Method Counter.Step, uses ebx
    mov bx, 1                   ; ebx preserves bx
    add ax, bx
MethodEnd

Method Counter.Copy, uses esi, pSource:POINTER
    SetObject esi
    mov esi, pSource
    mov di, [esi].wCount        ; di belongs to edi, which nobody preserves
MethodEnd
