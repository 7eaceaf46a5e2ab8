; Rectangle: drawing, area and resizing.

COMMENT ~
  An earlier Draw kept the brush in ebx:
      mov ebx, hBrush
  and restored it by hand.
~

Method Rectangle.Draw, uses ebx esi, hDC:HDC
    LOCAL hBrush:HANDLE, hOldBrush:HANDLE, \
          szLabel[32]:BYTE
    SetObject esi
    invoke CreateSolidBrush, [esi].dColor
    mov ebx, eax
    invoke SelectObject, hDC, ebx
    mov hOldBrush, eax
    invoke Rectangle, hDC, [esi].Rct.left, [esi].Rct.top, [esi].Rct.right, [esi].Rct.bottom
    invoke SelectObject, hDC, hOldBrush
    invoke DeleteObject, ebx
    invoke TextOut, hDC, [esi].Rct.left, [esi].Rct.top, addr szLabel, 0  ; "edi; not used"
MethodEnd

; The area in eax.  edi is preserved for nothing.
Method Rectangle.Area, uses esi edi
    SetObject esi
    mov eax, [esi].Rct.right
    sub eax, [esi].Rct.left
    mov ecx, [esi].Rct.bottom
    sub ecx, [esi].Rct.top
    mul ecx
MethodEnd

Method Rectangle.Resize, uses esi, dWidth:DWORD, dHeight:DWORD
    LOCAL dRight:DWORD
    SetObject esi
    mov eax, [esi].Rct.left
    add eax, dWidth
    mov dRight, eax
    mov [esi].Rct.right, eax
    mov eax, [esi].Rct.top
    add eax, dHeight
    mov [esi].Rct.bottom, eax
MethodEnd
