;;; tabrosa.el --- Re-indent Delphi / Object Pascal with Tabrosa  -*- lexical-binding: t; -*-

;;; Commentary:

;; Re-indents Pascal in Emacs with the nesting of the whole buffer:
;;
;;   (add-to-list 'load-path "/usr/share/tabrosa/emacs")
;;   (require 'tabrosa)
;;   (add-hook 'pascal-mode-hook #'tabrosa-mode)
;;   (add-hook 'opascal-mode-hook #'tabrosa-mode)
;;
;; Loading this file opens .pp, .lpr and .inc files in pascal-mode and .dpk files in
;; opascal-mode (.pas and .dpr already open in them), and registers tabrosa-lsp with eglot
;; for both modes (tabrosa-eglot.el).
;;
;; `tabrosa-mode' makes the mode's own indentation while typing spaces, one per level, as
;; Tabrosa indents; makes C-M-\ re-indent the region with tabrosa-format; and with eglot
;; (M-x eglot) re-indents the lines of a line break or a semicolon typed through
;; tabrosa-lsp.  Set `tabrosa-format-on-save' to re-indent the buffer before each save.
;;
;; Without a server, `tabrosa-indent-buffer' and `tabrosa-indent-region' send the whole
;; buffer to tabrosa-format (--lines for a region) and change only the leading spaces of the
;; lines that need it, so point and markers stay where they are.  With eglot,
;; `eglot-format-buffer', or `eglot-format' on a region, do the same through the server.

;;; Code:

(require 'subr-x)

(defgroup tabrosa nil
  "Re-indent Delphi / Object Pascal source with Tabrosa."
  :group 'languages)

(require 'tabrosa-eglot)

(defcustom tabrosa-format-program "tabrosa-format"
  "The command-line formatter."
  :type 'string)

(defcustom tabrosa-format-on-save nil
  "Non-nil: `tabrosa-mode' re-indents the buffer before each save.
Through eglot when it manages the buffer, through tabrosa-format otherwise."
  :type 'boolean)

;; Every Pascal file opens in a Pascal mode.  Appended, so that a mode the user or another
;; package gives these extensions comes first.
(dolist (entry '(("\\.\\(?:pp\\|lpr\\|inc\\)\\'" . pascal-mode)
                 ("\\.dpk\\'" . opascal-mode)))
  (add-to-list 'auto-mode-alist entry t))

(defun tabrosa-buffer-name-argument ()
  "The --assume-filename argument that names the buffer's file in messages."
  (concat "--assume-filename=" (or buffer-file-name (buffer-name))))

(defun tabrosa--leading-spaces ()
  "The number of spaces at the start of the current line."
  (save-excursion
    (beginning-of-line)
    (skip-chars-forward " ")))

(defun tabrosa--take-indentation (formatted first last)
  "Give lines FIRST to LAST the leading spaces they have in the buffer FORMATTED."
  (save-excursion
    (goto-char (point-min))
    (forward-line (1- first))
    (with-current-buffer formatted
      (goto-char (point-min))
      (forward-line (1- first)))
    (let ((line first))
      (while (and (<= line last) (not (eobp)))
        (let ((wanted (with-current-buffer formatted
                        (prog1 (tabrosa--leading-spaces) (forward-line 1))))
              (have (tabrosa--leading-spaces)))
          (cond ((> wanted have)
                 (save-excursion
                   (beginning-of-line)
                   (insert (make-string (- wanted have) ?\s))))
                ((< wanted have)
                 (delete-region (line-beginning-position)
                                (+ (line-beginning-position) (- have wanted))))))
        (forward-line 1)
        (setq line (1+ line))))))

(defun tabrosa-indent-lines (first last)
  "Re-indent lines FIRST to LAST (counted from 1) with the whole buffer's nesting."
  (let ((formatted (generate-new-buffer " *tabrosa-format*"))
        (errors (make-temp-file "tabrosa-format"))
        (coding-system-for-read 'utf-8-unix)
        (coding-system-for-write 'utf-8-unix))
    (unwind-protect
        (let ((status (save-restriction
                        (widen)
                        (call-process-region
                         (point-min) (point-max) tabrosa-format-program nil
                         (list formatted errors) nil
                         (format "--lines=%d:%d" first last)
                         (tabrosa-buffer-name-argument)))))
          (unless (eq status 0)
            (error "%s" (with-temp-buffer
                          (insert-file-contents errors)
                          (if (> (buffer-size) 0)
                              (string-trim (buffer-string))
                            (format "%s failed: %s" tabrosa-format-program status)))))
          (save-restriction
            (widen)
            (tabrosa--take-indentation formatted first last)))
      (kill-buffer formatted)
      (delete-file errors))))

(defun tabrosa-indent-region (start end)
  "Re-indent the lines between START and END as in the whole buffer.
A region that ends at the start of a line leaves that line alone."
  (interactive "r")
  ;; Counted in the whole buffer, as tabrosa-format counts them, also when it is narrowed.
  (let ((last (line-number-at-pos
               (if (and (> end start)
                        (save-excursion (goto-char end) (bolp)))
                   (1- end)
                 end)
               t)))
    (tabrosa-indent-lines (line-number-at-pos start t) last)))

(defun tabrosa-indent-buffer ()
  "Re-indent the whole buffer."
  (interactive)
  (save-restriction
    (widen)
    (tabrosa-indent-lines 1 (line-number-at-pos (point-max)))))

(defun tabrosa-setup-indent-region ()
  "Make `indent-region' (C-M-\\) re-indent with Tabrosa in this buffer."
  (setq-local indent-region-function #'tabrosa-indent-region))

(defvar pascal-indent-level)
(defvar pascal-case-indent)
(defvar opascal-indent-level)
(defvar opascal-case-label-indent)

(defun tabrosa--indent-as-tabrosa ()
  "Make the mode's own indentation one space per level, never a tab."
  (setq-local indent-tabs-mode nil)
  (cond ((derived-mode-p 'pascal-mode)
         (setq-local pascal-indent-level 1)
         (setq-local pascal-case-indent 1))
        ((derived-mode-p 'opascal-mode)
         (setq-local opascal-indent-level 1)
         (setq-local opascal-case-label-indent 1))))

(defun tabrosa--format-before-save ()
  "Re-indent the buffer when `tabrosa-format-on-save' asks for it.
A formatter that fails is reported, and the buffer is saved as it is."
  (when tabrosa-format-on-save
    (condition-case failure
        (if (tabrosa-eglot-formats-p)
            (eglot-format-buffer)
          (tabrosa-indent-buffer))
      (error (message "tabrosa: not re-indented before saving: %s"
                      (error-message-string failure))))))

(declare-function eglot-format-buffer "eglot")

;;;###autoload
(define-minor-mode tabrosa-mode
  "Re-indent as Tabrosa does in a Pascal buffer.
The mode's own indentation goes one space per level, with spaces only;
\\[indent-region] re-indents with tabrosa-format; with eglot and tabrosa-lsp,
a line break or a semicolon typed re-indents its lines
\(`tabrosa-format-on-type'); and `tabrosa-format-on-save' re-indents the
buffer before each save."
  :lighter " Tabrosa"
  (cond (tabrosa-mode
         (tabrosa--indent-as-tabrosa)
         (tabrosa-setup-indent-region)
         (tabrosa-eglot-on-type tabrosa-format-on-type)
         (add-hook 'before-save-hook #'tabrosa--format-before-save nil t))
        (t
         (dolist (variable '(indent-tabs-mode pascal-indent-level pascal-case-indent
                             opascal-indent-level opascal-case-label-indent
                             indent-region-function))
           (kill-local-variable variable))
         (tabrosa-eglot-on-type nil)
         (remove-hook 'before-save-hook #'tabrosa--format-before-save t))))

(provide 'tabrosa)
;;; tabrosa.el ends here
