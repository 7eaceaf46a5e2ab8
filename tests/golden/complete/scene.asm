Method Point.Move, uses esi edi, dX:SDWORD
    SetObject esi, Polygon
    SetObject edi
    SetObject ebx, Ring
    mov eax, dX
    TYPED HERE
MethodEnd
