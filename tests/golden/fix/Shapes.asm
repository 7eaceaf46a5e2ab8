; Shapes: methods with findings of every kind

Method Shape.Init, uses esi edi, pOwner:POINTER ; sets it up
    LOCAL dTemp:DWORD, hBrush:HANDLE, \
          dCount:DWORD
    SetObject esi
    mov ebx, pOwner
    mov dCount, ebx
MethodEnd

Method Shape.Done
	LOCAL	pBuffer:POINTER
	mov esi, 0
MethodEnd

Method Shape.Move,, dX:SDWORD, dY:SDWORD
    mov edi, dX
    add edi, dY
MethodEnd
