; Where methods begin and end, and the names the reports give them.

    mov ebx, 1                  ; outside any method
MethodEnd

M Short.Keyword
    mov ebx, 1
MethodEnd

Meth Short.Prefix
    mov edi, 1
MethodE

Method Twice.Same
    mov ebx, 1
MethodEnd

Method Twice.Same
    mov ebx, 1
MethodEnd

Method First.Header, uses edi
    mov ebx, 1
Method Second.Header, uses esi
    mov esi, 1
MethodEnd

Method OnlyObject
    mov ebx, 1
MethodEnd

Method
    mov ebx, 1
MethodEnd

Method  Odd . Spacing
    mov ebx, 1
MethodEnd

Method Never.Ends
    mov ebx, 1
