Method Point.Move, uses esi
    SetObject esi, Point
    SetObject edi

MethodEnd
\x