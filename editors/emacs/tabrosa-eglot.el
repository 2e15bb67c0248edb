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

(provide 'tabrosa-eglot)
;;; tabrosa-eglot.el ends here
