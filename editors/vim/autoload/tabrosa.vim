" The whole buffer goes to tabrosa-format on standard input, so that every line keeps the
" nesting of the lines around it; --lines names the lines that may change. Only lines whose
" text changes are set, so marks, folds and the cursor stay on their lines.

" Re-indents lines a:first to a:last; answers 0, or 1 when tabrosa-format failed (the
" buffer is then left as it was and its message shown).
function! tabrosa#format(first, last) abort
  let l:program = get(g:, 'tabrosa_format_program', 'tabrosa-format')
  let l:name = expand('%:p')
  let l:errors = tempname()
  let l:command = shellescape(l:program) . ' --lines=' . a:first . ':' . a:last
  if !empty(l:name)
    let l:command .= ' --assume-filename=' . shellescape(l:name)
  endif
  let l:lines = getline(1, '$')
  let l:output = systemlist(l:command . ' 2>' . shellescape(l:errors), l:lines)
  let l:status = v:shell_error
  let l:message = filereadable(l:errors) ? join(readfile(l:errors), ' ') : ''
  call delete(l:errors)
  " The last line's break starts no further line.
  if len(l:output) == len(l:lines) + 1 && l:output[-1] ==# ''
    call remove(l:output, -1)
  endif
  if l:status != 0 || len(l:output) != len(l:lines)
    echohl ErrorMsg
    echomsg empty(l:message) ? 'tabrosa-format failed with status ' . l:status : l:message
    echohl None
    return 1
  endif
  let l:changed = filter(range(a:first - 1, min([a:last, len(l:lines)]) - 1),
        \ {_, index -> l:output[index] !=# l:lines[index]})
  if !empty(l:changed)
    " The formatting is one undo step of its own, whatever came just before it.
    let &undolevels = &undolevels
  endif
  for l:index in l:changed
    call setline(l:index + 1, l:output[l:index])
  endfor
  return 0
endfunction

" For 'formatexpr': gq over lines re-indents them. Text typed in Insert mode that reaches
" 'textwidth' is left to Vim.
function! tabrosa#formatexpr() abort
  if mode() =~# '[iR]'
    return 1
  endif
  return tabrosa#format(v:lnum, v:lnum + v:count - 1)
endfunction
