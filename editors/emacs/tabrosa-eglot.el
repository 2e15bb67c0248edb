;;; tabrosa-eglot.el --- tabrosa-lsp through eglot  -*- lexical-binding: t; -*-

;;; Commentary:

;; What tabrosa.el does with eglot: tabrosa-lsp is registered for pascal-mode and
;; opascal-mode, and a line break or a semicolon typed re-indents its lines through the
;; server's on-type formatting.
;;
;; Eglot asks for on-type formatting only when the character it sees last is one the server
;; named: RET arrives as a carriage return, not the line break the server names, and
;; pascal-mode's `;' command inserts its character without running `post-self-insert-hook'.
;; So in a buffer of `tabrosa-mode' the request is made here, once the command is over and
;; the mode's own indentation is done, and eglot's own trigger stays quiet so that nothing is
;; asked twice.

;;; Code:

(defvar eglot-server-programs)
(defvar eglot-ignored-server-capabilities)
(declare-function eglot-current-server "eglot")
(declare-function eglot-format "eglot")
(declare-function eglot-managed-p "eglot")
(declare-function eglot--server-capable "eglot")

(defcustom tabrosa-lsp-program "tabrosa-lsp"
  "The language server."
  :type 'string
  :group 'tabrosa)

(defcustom tabrosa-format-on-type t
  "Non-nil: with eglot, RET and `;' re-indent their lines through tabrosa-lsp.
Read when `tabrosa-mode' is turned on in a buffer."
  :type 'boolean
  :group 'tabrosa)

(with-eval-after-load 'eglot
  (add-to-list 'eglot-server-programs
               `((opascal-mode pascal-mode) . (,tabrosa-lsp-program))))

(defun tabrosa-eglot--capability (capability)
  "What the server of this buffer offers for CAPABILITY, or nil.
The capabilities the user has eglot ignore count, except on-type
formatting, which `tabrosa-mode' takes from eglot's own trigger and asks
for itself."
  (when (and (fboundp 'eglot-managed-p) (eglot-managed-p))
    (let ((eglot-ignored-server-capabilities
           (remq :documentOnTypeFormattingProvider eglot-ignored-server-capabilities)))
      (if (fboundp 'eglot-server-capable)
          (funcall 'eglot-server-capable capability)
        (eglot--server-capable capability)))))

(defun tabrosa-eglot-formats-p ()
  "Non-nil when eglot manages this buffer with a server that formats it."
  (tabrosa-eglot--capability :documentFormattingProvider))

(defvar-local tabrosa-eglot--tick nil
  "The buffer's modification tick when the current command started.")

(defun tabrosa-eglot--before-command ()
  (setq tabrosa-eglot--tick (buffer-chars-modified-tick)))

(defun tabrosa-eglot--typed ()
  "The character the last command typed, a line break for RET, or nil."
  (when (and tabrosa-eglot--tick (/= tabrosa-eglot--tick (buffer-chars-modified-tick)))
    (cond ((memq last-command-event '(?\r ?\n return kp-enter))
           (and (> (line-beginning-position) (point-min)) ?\n))
          ((and (characterp last-command-event) (eq (char-before) last-command-event))
           last-command-event))))

(defun tabrosa-eglot--triggered-by (character provider)
  "Non-nil when CHARACTER is one of the trigger characters in PROVIDER."
  (let ((typed (string character)))
    (or (equal typed (plist-get provider :firstTriggerCharacter))
        (member typed (append (plist-get provider :moreTriggerCharacter) nil)))))

(defun tabrosa-eglot--after-command ()
  "Ask the server to re-indent after a typed line break or semicolon."
  (let* ((typed (tabrosa-eglot--typed))
         (provider (and typed
                        (tabrosa-eglot--capability :documentOnTypeFormattingProvider))))
    (when (and provider (tabrosa-eglot--triggered-by typed provider))
      ;; An error here would take this function off the hook for good.
      (condition-case failure
          (let ((eglot-ignored-server-capabilities
                 (remq :documentOnTypeFormattingProvider eglot-ignored-server-capabilities)))
            (eglot-format (point) nil typed))
        (error (message "tabrosa: on-type formatting failed: %s"
                        (error-message-string failure)))))))

(defun tabrosa-eglot-on-type (enable)
  "Ask for on-type formatting after each command in this buffer.
With ENABLE nil, leave it to eglot again."
  (cond (enable
         (setq-local eglot-ignored-server-capabilities
                     (cons :documentOnTypeFormattingProvider
                           (and (boundp 'eglot-ignored-server-capabilities)
                                (default-value 'eglot-ignored-server-capabilities))))
         (add-hook 'pre-command-hook #'tabrosa-eglot--before-command nil t)
         (add-hook 'post-command-hook #'tabrosa-eglot--after-command nil t))
        (t
         (kill-local-variable 'eglot-ignored-server-capabilities)
         (remove-hook 'pre-command-hook #'tabrosa-eglot--before-command t)
         (remove-hook 'post-command-hook #'tabrosa-eglot--after-command t))))

;; Eglot applies each edit on its own: it finds both ends from the top of the buffer, keeps
;; a pair of markers for them and diffs the edit's text against what it covers, which for a
;; whole-buffer format of a large unit takes many seconds.  tabrosa-lsp's edits change only
;; leading spaces (whole lines written again with other leading spaces, or spaces inserted
;; or removed at a line start), so in a buffer of `tabrosa-mode' they are applied here
;; instead: line after line from the first, the spaces inserted or deleted at each line's
;; start, as Emacs' own indentation does, so that point and markers behind them stay on
;; their characters; one change for eglot to send, one step to undo.  Any other edit (a line
;; break that changes, say) goes to eglot as it came.

(defun tabrosa-eglot--spaces (text)
  "The number of spaces TEXT starts with."
  (let ((count 0))
    (while (and (< count (length text)) (eq (aref text count) ?\s))
      (setq count (1+ count)))
    count))

(defun tabrosa-eglot--indentation (edits)
  "The leading spaces EDITS give, as a list of (LINE . SPACES) from the first line on.
Nil when one of them changes more than the leading spaces of whole lines
in this buffer, or comes out of order."
  (catch 'other
    (let ((wanted nil) (previous -1))
      (save-excursion
        (save-restriction
          (widen)
          (goto-char (point-min))
          (let ((at 0))
            (seq-doseq (edit edits)
              (let* ((range (plist-get edit :range))
                     (start (plist-get range :start))
                     (end (plist-get range :end))
                     (first (plist-get start :line))
                     (last (plist-get end :line))
                     (lines (split-string (plist-get edit :newText) "\n")))
                (unless (and (eq (plist-get start :character) 0) (> first previous)
                             (= (length lines) (1+ (- last first))))
                  (throw 'other nil))
                (setq previous last)
                (forward-line (- first at))
                (setq at first)
                (dolist (line lines)
                  (let* ((have (tabrosa-eglot--spaces
                                (buffer-substring-no-properties (point) (line-end-position))))
                         (last-line (= at last))
                         (covered (if last-line (plist-get end :character) nil)))
                    ;; Each line the same behind its spaces; the last one covered only up
                    ;; to within its spaces, and its new text only spaces.
                    (if last-line
                        (unless (and (<= covered have)
                                     (= (tabrosa-eglot--spaces line) (length line)))
                          (throw 'other nil))
                      (unless (equal (substring line (tabrosa-eglot--spaces line))
                                     (buffer-substring-no-properties (+ (point) have)
                                                                     (line-end-position)))
                        (throw 'other nil)))
                    (push (cons at (if last-line (+ (length line) (- have covered))
                                     (tabrosa-eglot--spaces line)))
                          wanted)
                    (unless last-line
                      (forward-line 1)
                      (setq at (1+ at))))))))))
      (nreverse wanted))))

(defun tabrosa-eglot--indent-lines (indentation)
  "Give each line of INDENTATION, a list of (LINE . SPACES), its spaces."
  (save-excursion
    (save-restriction
      (widen)
      (goto-char (point-min))
      (let ((at 0)
            (begin (save-excursion (forward-line (car (car indentation))) (point)))
            (end (save-excursion (forward-line (car (car (last indentation))))
                                 (line-end-position))))
        ;; One change for the whole stretch, as eglot then tells the server.
        (combine-change-calls begin end
          (dolist (entry indentation)
            (forward-line (- (car entry) at))
            (setq at (car entry))
            (let ((have (save-excursion (skip-chars-forward " ") (- (point) (line-beginning-position))))
                  (wanted (cdr entry)))
              (cond ((> wanted have) (insert (make-string (- wanted have) ?\s)))
                    ((< wanted have) (delete-region (point) (+ (point) (- have wanted))))))))))))

(defun tabrosa-eglot--apply-text-edits (apply edits &rest more)
  "Apply tabrosa-lsp's EDITS line by line in a buffer of `tabrosa-mode'.
Anything else goes to APPLY, eglot's own, with EDITS and MORE."
  (let ((indentation (and (bound-and-true-p tabrosa-mode)
                          (or (null (car more))
                              (equal (car more) (bound-and-true-p eglot--versioned-identifier)))
                          (> (length edits) 0)
                          (tabrosa-eglot--indentation edits))))
    (if (not indentation)
        (apply apply edits more)
      (let ((group (prepare-change-group)))
        (activate-change-group group)
        (tabrosa-eglot--indent-lines indentation)
        (accept-change-group group)
        (undo-amalgamate-change-group group)))))

(with-eval-after-load 'eglot
  (when (fboundp 'eglot--apply-text-edits)
    (advice-add 'eglot--apply-text-edits :around #'tabrosa-eglot--apply-text-edits)))

(provide 'tabrosa-eglot)
;;; tabrosa-eglot.el ends here
