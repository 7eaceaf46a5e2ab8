M x"y" 'unterminated
\
,,
.if [esi].x
MethodE