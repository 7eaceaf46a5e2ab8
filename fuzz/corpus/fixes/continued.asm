Method P.M, uses bx
  LOCAL a:DWORD, \
        b:DWORD
  mov ebx, b
MethodEnd
