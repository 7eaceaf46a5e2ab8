; The order of names in a block, and where methods begin and end.

    LOCAL outside:DWORD
MethodEnd

Method Order.Bytes
    LOCAL alpha:DWORD, ab:DWORD, Zeta:DWORD, a:DWORD
MethodEnd

Method First.Header
    LOCAL a:DWORD
Method Second.Header
    LOCAL b:DWORD
MethodEnd

Method OnlyObject
    LOCAL a:DWORD
MethodEnd

Method
    LOCAL a:DWORD
MethodEnd

Method  Odd . Spacing
    LOCAL a:DWORD
MethodEnd

M Short.Keyword
    LOCAL a:DWORD
MethodE

Method Never.Ends
    LOCAL a:DWORD
