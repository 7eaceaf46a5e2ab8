; Point: drawing and moving.

Method Point.Draw, uses esi, hDC:HDC
    SetObject esi
    invoke SetPixel, hDC, [esi].dX, [esi].dY, [esi].dColor
MethodEnd

; Moves the point by dX, dY.  ebx is used as a scratch register here, but the
; caller expects it kept: the uses clause lacks it.
Method Point.Move, uses esi, dX:SDWORD, dY:SDWORD
    SetObject esi
    mov ebx, dX
    add [esi].dX, ebx
    mov eax, dY
    add [esi].dY, eax
MethodEnd

; Moves the point by the offset that pDelta points to.
Method Point.Offset, uses esi edi, pDelta:POINTER
    LOCAL dOldX:SDWORD, dOldY:SDWORD
    SetObject esi
    mov edi, pDelta
    mov eax, [esi].dX
    mov dOldX, eax
    OCall esi::Point.Move, [edi].POINT.x, [edi].POINT.y
MethodEnd
