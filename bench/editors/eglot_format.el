;;; eglot_format.el --- Times eglot formatting a whole unit through tabrosa-lsp  -*- lexical-binding: t; -*-

;; The edits applied by `eglot-format-buffer', then the server caught up with the changes
;; eglot sends for them (the next request answered). Run by editor_format.sh, with
;; TABROSA_LSP, TABROSA_BENCH_UNIT and TABROSA_BENCH_OUT in the environment.

(require 'eglot)
(require 'tabrosa)
(setq eglot-server-programs
      (cons `((opascal-mode pascal-mode) . (,(getenv "TABROSA_LSP") "--log=error"))
            eglot-server-programs))
(setq jsonrpc-default-request-timeout 600)
(setq eglot-sync-connect 30)
(add-hook 'pascal-mode-hook #'tabrosa-mode)

(let* ((buffer (find-file-noselect (getenv "TABROSA_BENCH_UNIT")))
       (tick nil) (applied nil) (edits nil) (start nil))
  (with-current-buffer buffer
    (apply #'eglot (eglot--guess-contact))
    (setq tick (buffer-chars-modified-tick))
    (setq start (float-time))
    (eglot-format-buffer)
    (setq applied (- (float-time) start))
    ;; eglot sends the changes when it next talks to the server.
    (eglot--signal-textDocument/didChange)
    (setq edits (jsonrpc-request (eglot-current-server) :textDocument/formatting
                                 (list :textDocument (eglot--TextDocumentIdentifier)
                                       :options (list :tabSize 2 :insertSpaces t))
                                 :timeout 600))
    (with-temp-file (getenv "TABROSA_BENCH_OUT")
      (insert (format "eglot: edits applied in %.2f s, the server caught up after %.2f s; buffer changed: %s, edits left: %d\n"
                      applied (- (float-time) start)
                      (/= tick (buffer-chars-modified-tick)) (length edits))))
    (set-buffer-modified-p nil)
    (eglot-shutdown (eglot-current-server))))
(kill-emacs 0)
;;; eglot_format.el ends here
