Object Point, 12, Primer
    MakeObjects Point, Ring
    LoadObjects  
    mov eax, [esi].X
\a