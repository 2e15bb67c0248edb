" Tabrosa in Pascal buffers: Vim's own indentation while typing goes one space per level,
" with spaces, as Tabrosa indents; and each write formats the buffer first when
" g:tabrosa_format_on_save (or b:tabrosa_format_on_save) is 1. Vim's own Pascal plugin has
" run before this one, which comes later in 'runtimepath'.
setlocal expandtab shiftwidth=1 softtabstop=1

augroup tabrosa_format_on_save
  autocmd! * <buffer>
  autocmd BufWritePre <buffer> call tabrosa#format_on_save()
augroup END

let s:undo = 'setlocal expandtab< shiftwidth< softtabstop< | autocmd! tabrosa_format_on_save * <buffer>'
let b:undo_ftplugin = empty(get(b:, 'undo_ftplugin', '')) ? s:undo : b:undo_ftplugin . ' | ' . s:undo
