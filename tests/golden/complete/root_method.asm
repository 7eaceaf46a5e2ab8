Method Primer.Lone, uses esi
    SetObject esi, Primer
X
MethodEnd
