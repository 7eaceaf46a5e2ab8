; Where a use of a local counts.

Method Use.Operands
    LOCAL a:DWORD, pData:POINTER, pObj:POINTER, Rct:RECT, hDC:HDC
    mov eax, a
    mov ecx, [pData+4]
    mov edx, pObj.Count
    invoke GetClientRect, hWnd, addr Rct
    invoke Paint, hDC
MethodEnd

Method Use.LetterCase
    LOCAL a:DWORD
    mov eax, A
MethodEnd

Method Use.SeparatorLines
    LOCAL dCount:DWORD, hFile:HANDLE
    .if dCount == 0
    .while hFile
MethodEnd

Method Use.BeforeDeclaration
    mov eax, late
    LOCAL late:DWORD
MethodEnd

Method Use.CommentsAndStrings
    LOCAL a:DWORD, b:DWORD, c:DWORD
    ; mov eax, a
    db "b", 0
COMMENT ~
    mov eax, c
~
MethodEnd

Method Use.AllUsed
    LOCAL x:DWORD
    inc x
MethodEnd
