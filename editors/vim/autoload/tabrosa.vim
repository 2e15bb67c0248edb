" The whole buffer goes to tabrosa-format on standard input, so that every line keeps the
" nesting of the lines around it; --lines names the lines that may change. Only lines whose
" text changes are set, so marks, folds and the cursor stay on their lines, and the cursor
" and the marks a-z keep their character: Vim would keep their column.

function! s:LeadingSpaces(line) abort
  return len(matchstr(a:line, '^ *'))
endfunction

" Where column a:col (from 1) goes when its line's leading spaces change from a:before to
" a:after: behind them it moves with the text, within them it stays where it can.
function! s:MovedColumn(col, before, after) abort
  return a:col > a:before ? a:col - a:before + a:after : min([a:col, a:after + 1])
endfunction

" The cursor and the marks a-z, by the name setpos() takes.
function! s:Positions() abort
  let l:positions = {'.': getcurpos()}
  for l:name in map(range(char2nr('a'), char2nr('z')), {_, code -> "'" . nr2char(code)})
    let l:positions[l:name] = getpos(l:name)
  endfor
  return l:positions
endfunction

" Puts each of a:positions that is on a line of a:indentation (line number: [leading spaces
" before, after]) on its character again.
function! s:KeepCharacters(positions, indentation) abort
  for [l:name, l:position] in items(a:positions)
    let l:spaces = get(a:indentation, l:position[1], [])
    if empty(l:spaces)
      continue
    endif
    let l:position[2] = s:MovedColumn(l:position[2], l:spaces[0], l:spaces[1])
    if l:name ==# '.'
      " The column the cursor goes back to on moving up and down.
      let l:position[4] = virtcol([l:position[1], l:position[2]])
    endif
    call setpos(l:name, l:position)
  endfor
endfunction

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
  let l:positions = s:Positions()
  let l:indentation = {}
  for l:index in l:changed
    let l:indentation[l:index + 1] =
          \ [s:LeadingSpaces(l:lines[l:index]), s:LeadingSpaces(l:output[l:index])]
    call setline(l:index + 1, l:output[l:index])
  endfor
  call s:KeepCharacters(l:positions, l:indentation)
  return 0
endfunction

" Before a buffer is written: the whole buffer, when b:tabrosa_format_on_save or
" g:tabrosa_format_on_save is 1. A formatter that fails leaves the text as it is, and it is
" written.
function! tabrosa#format_on_save() abort
  if get(b:, 'tabrosa_format_on_save', get(g:, 'tabrosa_format_on_save', 0))
    call tabrosa#format(1, line('$'))
  endif
endfunction

" For 'formatexpr': gq over lines re-indents them. Text typed in Insert mode that reaches
" 'textwidth' is left to Vim.
function! tabrosa#formatexpr() abort
  if mode() =~# '[iR]'
    return 1
  endif
  return tabrosa#format(v:lnum, v:lnum + v:count - 1)
endfunction
