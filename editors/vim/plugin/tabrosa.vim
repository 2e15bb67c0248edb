" Tabrosa in Vim: re-indents Delphi / Object Pascal with tabrosa-format.
"
"   :TabrosaFormat            the whole buffer
"   :'<,'>TabrosaFormat       the selected lines, indented as in the whole buffer
"   setlocal formatexpr=tabrosa#formatexpr()    makes gq do the same
"   let g:tabrosa_format_on_save = 1            formats each Pascal buffer before writing
"
" Pascal buffers (.dpk files too) indent with spaces, one per level, as Tabrosa does
" (ftplugin/pascal.vim). g:tabrosa_format_program names the program (default:
" tabrosa-format on PATH).
if exists('g:loaded_tabrosa')
  finish
endif
let g:loaded_tabrosa = 1

command! -range=% -bar TabrosaFormat call tabrosa#format(<line1>, <line2>)
