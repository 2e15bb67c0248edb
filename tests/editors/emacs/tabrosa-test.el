;;; tabrosa-test.el --- The Emacs set-up (editors/emacs), in batch  -*- lexical-binding: t; -*-

;;; Commentary:

;; Run with: emacs --batch -L editors/emacs -L tests/editors/emacs -l tabrosa-test.el
;; -f ert-run-tests-batch-and-exit, with TABROSA_FORMAT, TABROSA_LSP, TABROSA_TEST_DATA and
;; TABROSA_SCRATCH in the environment. Formats a real unit and a range with the command-line
;; formatter, through the reformatter definition, and through eglot and tabrosa-lsp; types
;; into a buffer of `tabrosa-mode' as a user does (keyboard macros), in both Pascal modes.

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
;; As README's "In your editor" has it.
(add-hook 'pascal-mode-hook #'tabrosa-mode)
(add-hook 'opascal-mode-hook #'tabrosa-mode)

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

(ert-deftest tabrosa-eglot-format-keeps-markers-and-is-one-undo ()
  ;; Markers on the first word of every line, re-indented or not, and point on a word
  ;; further down; then one undo takes the whole format back. Also with the buffer narrowed: the
  ;; whole buffer is formatted all the same.
  (dolist (narrowed '(nil t))
    (tabrosa-test--with-unit "unit_control_flow.pas"
      (unwind-protect
          (let ((original (tabrosa-test--buffer-text))
                (formatted (tabrosa-test--file-lines "unit_control_flow.expected.pas"))
                (markers nil))
            (tabrosa-test--connect)
            (buffer-enable-undo)
            (goto-char (point-min))
            (while (not (eobp))
              (when (re-search-forward "\\w" (line-end-position) t)
                (backward-char)
                (push (cons (point-marker) (current-word)) markers))
              (forward-line 1))
            (let ((cursor (seq-find (lambda (marker) (>= (line-number-at-pos (car marker)) 30))
                                    (reverse markers))))
              (goto-char (car cursor))
              (setq markers (cons cursor (delq cursor markers))))
            (when narrowed
              (narrow-to-region (save-excursion (goto-char (point-min)) (forward-line 20) (point))
                                (save-excursion (goto-char (point-min)) (forward-line 40) (point))))
            (undo-boundary)
            (eglot-format-buffer)
            (widen)
            (should (equal (tabrosa-test--buffer-lines) formatted))
            (dolist (marker markers)
              (should (equal (list narrowed (save-excursion (goto-char (car marker)) (current-word)))
                             (list narrowed (cdr marker)))))
            (should (equal (point) (marker-position (car (car markers)))))
            (undo-boundary)
            (let ((last-command 'ignore)) (undo))
            (should (equal (tabrosa-test--buffer-text) original)))
        (when (eglot-current-server)
          (eglot-shutdown (eglot-current-server)))))))

;; What follows is typed or saved in buffers of both Pascal modes.

(defun tabrosa-test--formatted (text)
  "TEXT as tabrosa-format writes it."
  (with-temp-buffer
    (insert text)
    (let ((coding-system-for-read 'utf-8-unix)
          (coding-system-for-write 'utf-8-unix))
      (should (eq 0 (call-process-region (point-min) (point-max) tabrosa-format-program
                                         t t nil))))
    (buffer-string)))

(defun tabrosa-test--buffer-text ()
  (buffer-substring-no-properties (point-min) (point-max)))

(defmacro tabrosa-test--typing-in (mode name text &rest body)
  "Visit the new file NAME holding TEXT in MODE, shown in the window, and run BODY.
Keyboard macros run in the buffer of the selected window, as keys typed do."
  (declare (indent 3))
  `(let ((file (expand-file-name ,name (getenv "TABROSA_SCRATCH"))))
     (with-temp-file file (insert ,text))
     (let* ((auto-mode-alist (cons (cons "\\`" ,mode) auto-mode-alist))
            (buffer (find-file-noselect file)))
       (unwind-protect
           (progn
             (switch-to-buffer buffer)
             (should (eq major-mode ,mode))
             (should tabrosa-mode)
             ,@body)
         (with-current-buffer buffer
           (when (and (eglot-managed-p) (eglot-current-server))
             (eglot-shutdown (eglot-current-server)))
           (set-buffer-modified-p nil))
         (kill-buffer buffer)))))

(ert-deftest tabrosa-indent-region-counts-lines-in-the-whole-buffer-when-narrowed ()
  (tabrosa-test--with-unit "unit_classes.pas"
    (let ((original (tabrosa-test--buffer-lines))
          (formatted (tabrosa-test--file-lines "unit_classes.expected.pas")))
      (narrow-to-region (save-excursion (goto-char (point-min)) (forward-line 29) (point))
                        (point-max))
      ;; Lines 40 to 47 of the file, 11 to 18 of what is visible.
      (tabrosa-indent-region (save-excursion (goto-char (point-min)) (forward-line 10) (point))
                             (save-excursion (goto-char (point-min)) (forward-line 18) (point)))
      (should (= (line-number-at-pos (point-min) t) 30))
      (widen)
      (should (equal (tabrosa-test--buffer-lines) (tabrosa-test--mixed original formatted 40 47))))))

(ert-deftest tabrosa-files-open-in-a-pascal-mode-with-tabrosa-mode ()
  (dolist (case '(("unit.pas" . pascal-mode) ("unit.pp" . pascal-mode)
                  ("project.lpr" . pascal-mode) ("settings.inc" . pascal-mode)
                  ("project.dpr" . opascal-mode) ("package.dpk" . opascal-mode)
                  ("UNIT.PAS" . pascal-mode) ("PACKAGE.DPK" . opascal-mode)))
    (let ((file (expand-file-name (car case) (getenv "TABROSA_SCRATCH"))))
      (with-temp-file file (insert "unit U;\ninterface\nimplementation\nend.\n"))
      (let ((buffer (find-file-noselect file)))
        (unwind-protect
            (with-current-buffer buffer
              (should (equal (list (car case) major-mode tabrosa-mode)
                             (list (car case) (cdr case) t))))
          (kill-buffer buffer))))))

(ert-deftest tabrosa-mode-indents-while-typing-with-spaces-one-per-level ()
  ;; Nine nested repeat loops: the modes' own indentation would put tabs and steps of three
  ;; in front of the inner lines.
  (let ((text (concat "program P;\nbegin\n" (apply #'concat (make-list 9 "repeat\n"))
                      "Y := 1;\n" (apply #'concat (make-list 9 "until A;\n")) "end.\n")))
    (dolist (mode '(pascal-mode opascal-mode))
      (tabrosa-test--typing-in mode "nested.pas" text
        (goto-char (point-min))
        (while (not (eobp))
          (indent-according-to-mode)
          (forward-line 1))
        (should (equal (list mode (tabrosa-test--buffer-text))
                       (list mode (tabrosa-test--formatted text))))))))

(ert-deftest tabrosa-mode-re-indents-lines-typed-through-eglot ()
  ;; RET arrives as a carriage return, and in pascal-mode `;' runs its own command: both
  ;; must still reach the server. Each case: the text, the line typed at (from its end),
  ;; the keys, and the text after them, as tabrosa-format writes it.
  (dolist (case '(("program P;\nbegin\n if X then\nend.\n" 3
                   "\rbegin\rY := 1;\rwhile Y < 9 do\rbegin\rY := Y + 1;\rend;\rend;"
                   "program P;\nbegin\n if X then\n  begin\n   Y := 1;\n   while Y < 9 do\n    begin\n     Y := Y + 1;\n    end;\n  end;\nend.\n")
                  ("program P;\nbegin\n if E < 0 then F := 4\nelse F := 5\nend.\n" 4 ";"
                   "program P;\nbegin\n if E < 0 then F := 4\n  else F := 5;\nend.\n")))
    (dolist (mode '(pascal-mode opascal-mode))
      (tabrosa-test--typing-in mode "typed.pas" (nth 0 case)
        (tabrosa-test--connect)
        (goto-char (point-min))
        (forward-line (1- (nth 1 case)))
        (end-of-line)
        (execute-kbd-macro (nth 2 case))
        (should (equal (list mode (nth 2 case) (tabrosa-test--buffer-text))
                       (list mode (nth 2 case) (nth 3 case))))))))

(ert-deftest tabrosa-mode-re-indents-on-save-when-asked ()
  (let ((text "program P;\nbegin\nrepeat\nY := 1;\nuntil A;\nend.\n"))
    (dolist (mode '(pascal-mode opascal-mode))
      ;; Off by default, as in eglot: the file is saved as typed.
      (tabrosa-test--typing-in mode "saved.pas" text
        (set-buffer-modified-p t)
        (save-buffer)
        (should (equal (tabrosa-test--buffer-text) text)))
      ;; With tabrosa-format, and with eglot.
      (let ((tabrosa-format-on-save t))
        (tabrosa-test--typing-in mode "saved.pas" text
          (set-buffer-modified-p t)
          (save-buffer)
          (should (equal (tabrosa-test--buffer-text) (tabrosa-test--formatted text))))
        (tabrosa-test--typing-in mode "saved.pas" text
          (tabrosa-test--connect)
          (set-buffer-modified-p t)
          (save-buffer)
          (should (equal (tabrosa-test--buffer-text) (tabrosa-test--formatted text)))
          (with-temp-buffer
            (insert-file-contents (expand-file-name "saved.pas" (getenv "TABROSA_SCRATCH")))
            (should (equal (tabrosa-test--buffer-text) (tabrosa-test--formatted text)))))
        ;; A formatter that fails does not keep the file from being saved.
        (let ((tabrosa-format-program (expand-file-name "no-such-formatter"
                                                        (getenv "TABROSA_SCRATCH"))))
          (tabrosa-test--typing-in mode "saved.pas" text
            (insert "{ changed }\n")
            (save-buffer)
            (should-not (buffer-modified-p))))))))

;;; tabrosa-test.el ends here
