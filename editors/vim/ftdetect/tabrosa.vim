" Delphi package files are Pascal too, and so are the Pascal extensions in capitals or mixed
" case, as units that come from Windows often have them (Vim knows only the small letters).
autocmd BufNewFile,BufRead *.[Dd][Pp][Kk],*.[Pp][Aa][Ss],*.[Pp][Pp],*.[Dd][Pp][Rr],*.[Ll][Pp][Rr] setfiletype pascal
" An include file is Pascal when it looks like Pascal, as Vim tells for .inc.
autocmd BufNewFile,BufRead *.[Ii][Nn][Cc] call dist#ft#FTinc()
