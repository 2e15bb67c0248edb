" The Vim plugin (editors/vim), in Vim's silent Ex mode: :TabrosaFormat formats a real
" unit, a range keeps the nesting of the whole buffer, gq does the same through
" 'formatexpr', the cursor and marks stay on their character, a failing formatter leaves
" the buffer as it was, formatting on save is there when asked for and only then, typed
" lines indent with spaces, one per level, and .dpk files are Pascal. Exits 0 when every
" check holds, 1 otherwise.
"
" Environment: TABROSA_FORMAT, TABROSA_EDITORS, TABROSA_TEST_DATA, TABROSA_SCRATCH.
set nocompatible
" As README's "In your editor" has it: the set-up in 'runtimepath', then file types on.
let &runtimepath .= ',' . $TABROSA_EDITORS . '/vim'
filetype plugin indent on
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
let g:tabrosa_format_program = $TABROSA_FORMAT

" The cursor and the marks a-z on the first word of re-indented lines keep their
" character, through :TabrosaFormat, a range of it, and gq.
function! s:PlaceMarksAndCursor(first, last) abort
  let l:placed = []
  for l:row in range(a:first, a:last)
    let l:col = match(s:original[l:row - 1], '\w') + 1
    if l:col > 0 && s:original[l:row - 1] !=# s:formatted[l:row - 1] && len(l:placed) < 27
      call add(l:placed, {'row': l:row, 'word': matchstr(s:original[l:row - 1], '\w\+')})
      let l:placed[-1].name = len(l:placed) <= 26 ? "'" . nr2char(char2nr('a') + len(l:placed) - 1) : '.'
      call setpos(l:placed[-1].name, [0, l:row, l:col + 1, 0])
    endif
  endfor
  " The cursor goes on the last of them.
  let l:placed[-1].name = '.'
  call setpos('.', [0, l:placed[-1].row, match(s:original[l:placed[-1].row - 1], '\w') + 2, 0])
  call s:Check(len(l:placed) >= 10, 'enough re-indented lines: ' . len(l:placed))
  return l:placed
endfunction

function! s:CheckMarksAndCursor(placed, what) abort
  for l:position in a:placed
    let [l:row, l:col] = getpos(l:position.name)[1:2]
    " The second character of its word, as placed.
    let l:word = matchstr(getline(l:row), '\w*', l:col - 2)
    call s:Check(l:row == l:position.row && l:word ==# l:position.word,
          \ a:what . ': ' . l:position.name . ' on "' . l:position.word . '" of line ' . l:position.row
          \ . ' is at ' . l:row . ':' . l:col . ' on "' . l:word . '"')
  endfor
endfunction

for [s:what, s:command, s:first, s:last] in [
      \ [':TabrosaFormat', 'TabrosaFormat', 1, len(s:original)],
      \ [':30,60TabrosaFormat', '30,60TabrosaFormat', 30, 60],
      \ ['gq', 'normal! 70Ggq9j', 70, 79]]
  call s:Open('unit_customer_form.pas')
  setlocal formatexpr=tabrosa#formatexpr()
  let s:placed = s:PlaceMarksAndCursor(s:first, s:last)
  execute s:command
  call s:CheckLines(s:Mixed(s:original, s:formatted, s:first, s:last), s:what)
  if s:what !=# 'gq'
    " gq leaves the cursor on the last line it formatted, as for any 'formatexpr'.
    call s:CheckMarksAndCursor(s:placed, s:what)
  else
    call s:CheckMarksAndCursor(s:placed[:-2], s:what)
  endif
endfor

" Formatting on save: not by default; with g:tabrosa_format_on_save, the file written is the
" formatted unit, byte for byte; with a formatter that fails, the file is written as it is.
let s:unit = readfile($TABROSA_TEST_DATA . '/unit_customer_form.pas', 'b')
let s:expected = readfile($TABROSA_TEST_DATA . '/unit_customer_form.expected.pas', 'b')
let s:saved = $TABROSA_SCRATCH . '/unit_customer_form.pas'
call s:Open('unit_customer_form.pas')
silent write
call s:Check(readfile(s:saved, 'b') ==# s:unit,
      \ 'without g:tabrosa_format_on_save the text is written as it is')
let g:tabrosa_format_on_save = 1
call s:Open('unit_customer_form.pas')
silent write
call s:Check(readfile(s:saved, 'b') ==# s:expected,
      \ 'with g:tabrosa_format_on_save the formatted unit is written')
call s:Open('unit_customer_form.pas')
let g:tabrosa_format_program = $TABROSA_SCRATCH . '/no-such-formatter'
call setline(1, 'unit Changed;')
silent! write
call s:Check(!&modified && readfile(s:saved, 'b')[0] ==# "unit Changed;\r",
      \ 'with a formatter that fails, the text is written as it is')
let g:tabrosa_format_program = $TABROSA_FORMAT
unlet g:tabrosa_format_on_save

" Vim's own indentation: nine nested loops indented with "=" and a line typed with "o" are
" as tabrosa-format indents them, with spaces, one per level.
let s:nested = ['program P;', 'begin'] + repeat(['repeat'], 9) + ['Y := 1;']
      \ + repeat(['until A;'], 9) + ['end.']
call writefile(s:nested, $TABROSA_SCRATCH . '/nested.pas')
let s:wanted = systemlist(shellescape($TABROSA_FORMAT), s:nested)
execute 'edit! ' . fnameescape($TABROSA_SCRATCH . '/nested.pas')
silent normal! gg=G
call s:CheckLines(s:wanted, 'the buffer re-indented by "="')
normal! 12GoZ := 2;
call s:Check(getline(13) ==# substitute(s:wanted[11], 'Y := 1;', 'Z := 2;', ''),
      \ 'a line typed in the loops: "' . getline(13) . '"')

" Every Pascal extension is Pascal, in capitals and mixed case too, as units from Windows
" have them; an include file that looks like Pascal too.
for s:name in ['package.dpk', 'unit.pp', 'project.lpr', 'project.dpr', 'settings.inc',
      \ 'UNIT.PAS', 'Unit.Pas', 'UNIT.PP', 'PROJECT.LPR', 'PROJECT.DPR', 'PACKAGE.DPK', 'SETTINGS.INC']
  call writefile(['unit U;', 'interface', 'implementation', 'end.'], $TABROSA_SCRATCH . '/' . s:name)
  execute 'edit! ' . fnameescape($TABROSA_SCRATCH . '/' . s:name)
  call s:Check(&filetype ==# 'pascal' && &shiftwidth == 1,
        \ s:name . ' is Pascal: "' . &filetype . '", shiftwidth ' . &shiftwidth)
endfor

if empty(s:failures)
  qall!
endif
call writefile(s:failures, '/dev/stderr')
cquit!
