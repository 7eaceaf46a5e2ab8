Method P.M, uses edi \
      ecx, dX:DWORD
  mov eax, dX
MethodEnd
Method P.N, dX:DWORD, uses esi edi \ ; kept
      ecx
  mov esi, dX
MethodEnd
