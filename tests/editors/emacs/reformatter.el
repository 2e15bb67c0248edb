;;; reformatter.el --- What the tests use of the reformatter package  -*- lexical-binding: t; -*-

;;; Commentary:

;; The reformatter package is not in Debian. This holds to the part of its contract that
;; tabrosa-reformatter.el relies on, so that the definition can be run: NAME-buffer pipes
;; the whole buffer through :program with :args (forms evaluated in the buffer, each time)
;; and takes the output as the buffer's text when the program exits with 0.

;;; Code:

(defmacro reformatter-define (name &rest keys)
  "Define NAME-buffer as reformatter does, from KEYS :program and :args."
  (let ((program (plist-get keys :program))
        (args (plist-get keys :args))
        (command (intern (format "%s-buffer" name))))
    `(defun ,command ()
       (interactive)
       (let ((output (generate-new-buffer " *reformatter*"))
             (coding-system-for-read 'utf-8-unix)
             (coding-system-for-write 'utf-8-unix))
         (unwind-protect
             (let ((status (apply #'call-process-region (point-min) (point-max) ,program nil
                                  output nil ,args)))
               (unless (eq status 0) (error "%s exited with %s" ,program status))
               (replace-buffer-contents output))
           (kill-buffer output))))))

(provide 'reformatter)
;;; reformatter.el ends here
