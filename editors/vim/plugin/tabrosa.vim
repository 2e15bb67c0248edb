" Tabrosa in Vim: re-indents Delphi / Object Pascal with tabrosa-format.
"
"   :TabrosaFormat            the whole buffer
"   :'<,'>TabrosaFormat       the selected lines, indented as in the whole buffer
"   setlocal formatexpr=tabrosa#formatexpr()    makes gq do the same
"
" g:tabrosa_format_program names the program (default: tabrosa-format on PATH).
if exists('g:loaded_tabrosa')
  finish
endif
let g:loaded_tabrosa = 1

command! -range=% -bar TabrosaFormat call tabrosa#format(<line1>, <line2>)
