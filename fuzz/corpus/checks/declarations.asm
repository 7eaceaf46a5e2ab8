; How LOCAL lines declare names.

Method Decl.Types
    LOCAL hFile:HANDLE, buf[260]:BYTE, dCount
MethodEnd

Method Decl.TrailingComma
    LOCAL a:DWORD, b:DWORD,
          c:DWORD
MethodEnd

Method Decl.CommaThenComment
    LOCAL a:DWORD,              ; more below
          c:DWORD
MethodEnd

Method Decl.Backslash
    LOCAL a:DWORD, b:DWORD, \
          c:DWORD
MethodEnd

Method Decl.BackslashWithoutComma
    LOCAL a:DWORD, b:DWORD \
    mov eax, a
MethodEnd

Method Decl.WordWithBackslash
    LOCAL a:DWORD, b\
    c:DWORD
MethodEnd

Method Decl.AddUp
    LOCAL a:DWORD
    local b:DWORD, a:DWORD
    Loc c:BYTE
    mov eax, a
MethodEnd

; After the continued declarations above, this header's line number is
; still its own.
Method Decl.LineNumber
    LOCAL d:DWORD
MethodEnd

Method Decl.PastTheEnd
    LOCAL z:DWORD,
