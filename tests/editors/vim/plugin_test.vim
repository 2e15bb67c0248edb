" The Vim plugin (editors/vim), in Vim's silent Ex mode: :TabrosaFormat formats a real
" unit, a range keeps the nesting of the whole buffer, gq does the same through
" 'formatexpr', marks stay on their lines, and a failing formatter leaves the buffer as it
" was. Exits 0 when every check holds, 1 otherwise.
"
" Environment: TABROSA_FORMAT, TABROSA_EDITORS, TABROSA_TEST_DATA, TABROSA_SCRATCH.
set nocompatible
let &runtimepath = $TABROSA_EDITORS . '/vim,' . &runtimepath
runtime plugin/tabrosa.vim
let g:tabrosa_format_program = $TABROSA_FORMAT

let s:failures = []
function! s:Check(ok, what) abort
  if !a:ok
    call add(s:failures, 'FAILED: ' . a:what)
  endif
endfunction

" The lines of a file with CR LF breaks, as the buffer holds them.
function! s:FileLines(path) abort
  return map(readfile(a:path), {_, line -> substitute(line, '\r$', '', '')})
endfunction

function! s:Open(name) abort
  let l:copy = $TABROSA_SCRATCH . '/' . a:name
  call writefile(readfile($TABROSA_TEST_DATA . '/' . a:name, 'b'), l:copy, 'b')
  execute 'edit! ' . fnameescape(l:copy)
endfunction

function! s:CheckLines(wanted, what) abort
  let l:got = getline(1, '$')
  call s:Check(len(l:got) == len(a:wanted), a:what . ': ' . len(l:got) . ' lines')
  for l:i in range(min([len(l:got), len(a:wanted)]))
    if l:got[l:i] !=# a:wanted[l:i]
      call s:Check(0, a:what . ': line ' . (l:i + 1) . ' is "' . l:got[l:i] . '"')
      return
    endif
  endfor
endfunction

" Lines `first` to `last` of `formatted`, the others of `original`.
function! s:Mixed(original, formatted, first, last) abort
  let l:lines = copy(a:original)
  for l:i in range(a:first - 1, a:last - 1)
    let l:lines[l:i] = a:formatted[l:i]
  endfor
  return l:lines
endfunction

let s:original = s:FileLines($TABROSA_TEST_DATA . '/unit_customer_form.pas')
let s:formatted = s:FileLines($TABROSA_TEST_DATA . '/unit_customer_form.expected.pas')

" The whole buffer, kept as a DOS file.
call s:Open('unit_customer_form.pas')
call s:Check(&fileformat ==# 'dos', 'the unit is read as a DOS file')
TabrosaFormat
call s:CheckLines(s:formatted, 'the whole buffer')
call s:Check(&fileformat ==# 'dos', 'the unit stays a DOS file')

" A range, with marks on a line that changes and on one outside the range.
call s:Open('unit_customer_form.pas')
call setpos("'a", [0, 30, 1, 0])
call setpos("'b", [0, 100, 1, 0])
30,60TabrosaFormat
call s:CheckLines(s:Mixed(s:original, s:formatted, 30, 60), 'lines 30 to 60')
call s:Check(line("'a") == 30 && line("'b") == 100, 'marks stay on their lines')

" gq through 'formatexpr'.
call s:Open('unit_customer_form.pas')
setlocal formatexpr=tabrosa#formatexpr()
normal! 70Ggq9j
call s:CheckLines(s:Mixed(s:original, s:formatted, 70, 79), 'gq over lines 70 to 79')

" One undo takes the whole formatting back.
call s:Open('unit_customer_form.pas')
TabrosaFormat
silent undo
call s:CheckLines(s:original, 'after undo')

" A formatter that fails: its message, and the buffer as it was.
call s:Open('unit_customer_form.pas')
let g:tabrosa_format_program = $TABROSA_SCRATCH . '/no-such-formatter'
silent! TabrosaFormat
call s:CheckLines(s:original, 'after a failing formatter')
call s:Check(tabrosa#format(1, 3) == 1, 'a failing formatter answers 1')

if empty(s:failures)
  qall!
endif
call writefile(s:failures, '/dev/stderr')
cquit!
