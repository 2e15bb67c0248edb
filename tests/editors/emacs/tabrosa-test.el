;;; tabrosa-test.el --- The Emacs set-up (editors/emacs), in batch  -*- lexical-binding: t; -*-

;;; Commentary:

;; Run with: emacs --batch -L editors/emacs -L tests/editors/emacs -l tabrosa-test.el
;; -f ert-run-tests-batch-and-exit, with TABROSA_FORMAT, TABROSA_LSP, TABROSA_TEST_DATA and
;; TABROSA_SCRATCH in the environment. Formats a real unit and a range with the command-line
;; formatter, through the reformatter definition, and through eglot and tabrosa-lsp.

;;; Code:

(require 'ert)
(require 'cl-lib)
(require 'eglot)
(require 'tabrosa)
(require 'tabrosa-reformatter)

(setq tabrosa-format-program (getenv "TABROSA_FORMAT"))
(setq eglot-server-programs
      (cons `((opascal-mode pascal-mode) . (,(getenv "TABROSA_LSP") "--log=error"))
            eglot-server-programs))

(defun tabrosa-test--file-lines (name)
  "The lines of tests/data/NAME, as a buffer holds them."
  (with-temp-buffer
    (insert-file-contents (expand-file-name name (getenv "TABROSA_TEST_DATA")))
    (split-string (buffer-string) "\n")))

(defun tabrosa-test--buffer-lines ()
  (split-string (buffer-substring-no-properties (point-min) (point-max)) "\n"))

(defun tabrosa-test--mixed (original formatted first last)
  "Lines FIRST to LAST of FORMATTED, the others of ORIGINAL."
  (let ((index 0))
    (cl-mapcar (lambda (old new)
                 (setq index (1+ index))
                 (if (and (>= index first) (<= index last)) new old))
               original formatted)))

(defmacro tabrosa-test--with-unit (name &rest body)
  "Visit a copy of tests/data/NAME and run BODY in it."
  (declare (indent 1))
  `(let ((copy (expand-file-name ,name (getenv "TABROSA_SCRATCH"))))
     (copy-file (expand-file-name ,name (getenv "TABROSA_TEST_DATA")) copy t)
     (let ((buffer (find-file-noselect copy)))
       (unwind-protect
           (with-current-buffer buffer ,@body)
         (with-current-buffer buffer (set-buffer-modified-p nil))
         (kill-buffer buffer)))))

(ert-deftest tabrosa-indent-buffer-formats-a-unit ()
  (tabrosa-test--with-unit "unit_classes.pas"
    (should (eq major-mode 'pascal-mode))
    (tabrosa-indent-buffer)
    (should (equal (tabrosa-test--buffer-lines)
                   (tabrosa-test--file-lines "unit_classes.expected.pas")))
    ;; The file's CR LF breaks are kept.
    (should (eq (coding-system-eol-type buffer-file-coding-system) 1))))

(ert-deftest tabrosa-indent-region-keeps-the-nesting-and-the-markers ()
  (tabrosa-test--with-unit "unit_classes.pas"
    (let* ((original (tabrosa-test--buffer-lines))
           (formatted (tabrosa-test--file-lines "unit_classes.expected.pas"))
           (marker (save-excursion
                     (goto-char (point-min))
                     (forward-line 19)
                     (skip-chars-forward " ")
                     (point-marker)))
           (word (save-excursion (goto-char marker) (current-word))))
      (tabrosa-indent-region (save-excursion (goto-char (point-min)) (forward-line 9) (point))
                             (save-excursion (goto-char (point-min)) (forward-line 30) (point)))
      (should (equal (tabrosa-test--buffer-lines) (tabrosa-test--mixed original formatted 10 30)))
      (should (equal (save-excursion (goto-char marker) (current-word)) word)))))

(ert-deftest tabrosa-indent-region-is-the-indent-region-function ()
  (tabrosa-test--with-unit "unit_classes.pas"
    (let ((original (tabrosa-test--buffer-lines))
          (formatted (tabrosa-test--file-lines "unit_classes.expected.pas")))
      (tabrosa-setup-indent-region)
      (indent-region (save-excursion (goto-char (point-min)) (forward-line 4) (point))
                     (save-excursion (goto-char (point-min)) (forward-line 8) (point)))
      (should (equal (tabrosa-test--buffer-lines) (tabrosa-test--mixed original formatted 5 8))))))

(ert-deftest tabrosa-indent-reports-a-failing-formatter ()
  (tabrosa-test--with-unit "unit_classes.pas"
    (let ((original (tabrosa-test--buffer-lines))
          (tabrosa-format-program (expand-file-name "no-such-formatter" (getenv "TABROSA_SCRATCH"))))
      (should-error (tabrosa-indent-buffer))
      (should (equal (tabrosa-test--buffer-lines) original)))))

(ert-deftest tabrosa-reformatter-definition-formats-the-buffer ()
  (tabrosa-test--with-unit "unit_control_flow.pas"
    (tabrosa-format-buffer)
    (should (equal (tabrosa-test--buffer-lines)
                   (tabrosa-test--file-lines "unit_control_flow.expected.pas")))))

(defun tabrosa-test--connect ()
  "Start eglot on the current buffer with tabrosa-lsp, as M-x eglot would."
  (apply #'eglot (eglot--guess-contact))
  (should (eglot-current-server)))

(ert-deftest tabrosa-eglot-formats-a-unit-and-a-region ()
  (tabrosa-test--with-unit "unit_customer_form.pas"
    (unwind-protect
        (let ((original (tabrosa-test--buffer-lines))
              (formatted (tabrosa-test--file-lines "unit_customer_form.expected.pas")))
          (tabrosa-test--connect)
          (eglot-format (save-excursion (goto-char (point-min)) (forward-line 39) (point))
                        (save-excursion (goto-char (point-min)) (forward-line 60) (point)))
          (should (equal (tabrosa-test--buffer-lines)
                         (tabrosa-test--mixed original formatted 40 60)))
          (eglot-format-buffer)
          (should (equal (tabrosa-test--buffer-lines) formatted)))
      (when (eglot-current-server)
        (eglot-shutdown (eglot-current-server))))))

;;; tabrosa-test.el ends here
