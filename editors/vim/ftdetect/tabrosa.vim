" Delphi package files are Pascal too (Vim knows the other Pascal extensions).
autocmd BufNewFile,BufRead *.dpk,*.DPK setfiletype pascal
