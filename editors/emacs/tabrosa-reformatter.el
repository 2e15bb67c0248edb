;;; tabrosa-reformatter.el --- tabrosa-format through reformatter  -*- lexical-binding: t; -*-

;;; Commentary:

;; For users of the reformatter package, which Debian does not ship (it comes from MELPA or
;; NonGNU ELPA): defines `tabrosa-format-buffer' and `tabrosa-format-on-save-mode', which
;; pipe the buffer through tabrosa-format.  `tabrosa-mode' (tabrosa.el) formats on save
;; without it, with `tabrosa-format-on-save'.
;;
;;   (require 'tabrosa-reformatter)
;;   (add-hook 'opascal-mode-hook #'tabrosa-format-on-save-mode)
;;
;; reformatter's `tabrosa-format-region' sends the region alone, without the lines around
;; it; `tabrosa-indent-region' (tabrosa.el) keeps their nesting.

;;; Code:

(require 'reformatter)
(require 'tabrosa)

(reformatter-define tabrosa-format
  :program tabrosa-format-program
  :args (list (tabrosa-buffer-name-argument))
  :lighter " Tabrosa"
  :group 'tabrosa)

(provide 'tabrosa-reformatter)
;;; tabrosa-reformatter.el ends here
