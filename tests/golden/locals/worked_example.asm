; Point: drawing.
;
; The header below stands on line 10.
;
;
;
;
;
;
Method Point.Draw, uses ebx, hDC:HDC
    LOCAL pBuffer:POINTER, dTemp:DWORD
    SetObject ebx
    invoke MoveToEx, hDC, [ebx].dX, [ebx].dY, NULL
MethodEnd
