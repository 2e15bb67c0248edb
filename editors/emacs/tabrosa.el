;;; tabrosa.el --- Re-indent Delphi / Object Pascal with Tabrosa  -*- lexical-binding: t; -*-

;;; Commentary:

;; Two ways to re-indent Pascal in Emacs, both with the nesting of the whole buffer:
;;
;; - With eglot: loading this file registers tabrosa-lsp for opascal-mode (delphi-mode) and
;;   pascal-mode.  M-x eglot, then `eglot-format-buffer', or `eglot-format' on a region.
;;
;; - With the command-line formatter: `tabrosa-indent-buffer' and `tabrosa-indent-region'
;;   send the whole buffer to tabrosa-format (--lines for a region) and change only the
;;   leading spaces of the lines that need it, so point and markers stay where they are.
;;   Add `tabrosa-setup-indent-region' to a mode's hook to make C-M-\ do the same.
;;
;;   (add-to-list 'load-path "/usr/share/tabrosa/emacs")
;;   (require 'tabrosa)
;;   (add-hook 'opascal-mode-hook #'tabrosa-setup-indent-region)
;;
;; tabrosa-reformatter.el defines the same formatter with the reformatter package, for
;; `tabrosa-format-on-save-mode'.

;;; Code:

(require 'subr-x)

(defgroup tabrosa nil
  "Re-indent Delphi / Object Pascal source with Tabrosa."
  :group 'languages)

(defcustom tabrosa-format-program "tabrosa-format"
  "The command-line formatter."
  :type 'string)

(defcustom tabrosa-lsp-program "tabrosa-lsp"
  "The language server."
  :type 'string)

(with-eval-after-load 'eglot
  (add-to-list 'eglot-server-programs
               `((opascal-mode pascal-mode) . (,tabrosa-lsp-program))))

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
  (let ((last (line-number-at-pos
               (if (and (> end start)
                        (save-excursion (goto-char end) (bolp)))
                   (1- end)
                 end))))
    (tabrosa-indent-lines (line-number-at-pos start) last)))

(defun tabrosa-indent-buffer ()
  "Re-indent the whole buffer."
  (interactive)
  (save-restriction
    (widen)
    (tabrosa-indent-lines 1 (line-number-at-pos (point-max)))))

(defun tabrosa-setup-indent-region ()
  "Make `indent-region' (C-M-\\) re-indent with Tabrosa in this buffer."
  (setq-local indent-region-function #'tabrosa-indent-region))

(provide 'tabrosa)
;;; tabrosa.el ends here
