; Registers that the check does not see.

Method Hidden.Comments
    ; mov ebx, 1
    nop                         ; push esi
MethodEnd

Method Hidden.Strings
    db "ebx;esi", 0
    invoke Print, 'edi', eax
MethodEnd

COMMENT ~
Method Hidden.Block, uses esi
    mov ebx, 1
MethodEnd
~

comment *
    mov edi, 1
*

Method Hidden.Separators
    .if esi == 0
    .while edi
    [ebx].x
MethodEnd

Method Hidden.EndLine, uses esi
    mov esi, 1
MethodEnd ebx edi
