// "Load", "Save" and the questions around them: a file opened from the menu, the command line
// or a drop; unsaved edits asked about before they would be lost; and a text that its file's
// encoding cannot hold saved as UTF-8 on request.
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "app/command_runner.h"
#include "app/forms.h"
#include "app/status_bar.h"
#include "app/text_codec.h"
#include "app/text_file.h"
#include "app/tform1.h"
#include "app/tform2.h"
#include "fileio/file_io.h"
#include "textfile/text_encoding.h"
#include "ui/window_placement.h"

namespace tabrosa {

void TForm1::Laden1Click() {
  const QString path = Dialogs.OpenFileName();
  if (path.isEmpty()) return;
  LoadFile(path);
}

void TForm1::LoadFile(const QString& path) {
  const TMemoLines::TLoadedText file = [&] {
    const TWaitCursor wait;
    return TMemoLines::Decode(ReadFileBytes(path).View());
  }();
  if (!file.failure.isEmpty())
    throw TCommandFailure(FileProblemText("Cannot read", path, file.failure));
  if (!MaybeSave()) return;
  const TWaitCursor wait;
  MemoLines.Load(file);
  StatusBar1->SetPanelText(2, QFileInfo(path).fileName());
  StatusBar1->SetPanelText(1, QString::number(MemoLines.Count()));
}

void TForm1::OpenFile(const QString& path) {
  RunCommand([&] { LoadFile(path); }, Dialogs.ShowError);
}

void TForm1::OpenDroppedFiles(const QList<QUrl>& urls) {
  if (urls.isEmpty()) return;
  const QUrl& url = urls.constFirst();
  if (!url.isLocalFile()) {
    Dialogs.ShowError(QString::fromStdString(FileProblemMessage(
        "Cannot open", url.toDisplayString().toStdString(), "It is not a local file")));
    return;
  }
  OpenFile(url.toLocalFile());
}

void TForm1::Speichern1Click() {
  SaveText();
}

bool TForm1::SaveText() {
  const QString path = Dialogs.SaveFileName();
  if (path.isEmpty()) return false;
  bool saved = false;
  RunCommand(
      [&] {
        TMemoLines& lines = MemoLines;
        const EolChoice lineBreaks = Form2->SaveLineBreaks();
        TFileText encoded = lines.BytesForSaving(lineBreaks);
        if (encoded.unencodableAt >= 0) {
          const QString problem = FileProblemText(
              "Cannot save", path,
              UnencodableMessage(lines.Text(), encoded.unencodableAt, lines.Encoding()));
          // UTF-8 holds every character a text can hold, so it is the way out, and later saves
          // of this text keep it; a UTF-8 mark in front of the file stays. Cancel writes
          // nothing, and so does a text that not even UTF-8 holds.
          const TextEncoding utf8 = MarkOf(lines.Encoding()) == ByteOrderMark::kUtf8
                                        ? TextEncoding::kUtf8WithMark
                                        : TextEncoding::kUtf8;
          TFileText asUtf8 = lines.BytesForSaving(lineBreaks, utf8);
          if (asUtf8.unencodableAt >= 0) throw TCommandFailure(problem);
          if (!Dialogs.OfferSaveAsUtf8(problem)) return;
          lines.SetEncoding(utf8);
          encoded = std::move(asUtf8);
        }
        const TWaitCursor wait;
        WriteFileBytes(path, encoded.bytes);
        saved = true;
      },
      Dialogs.ShowError);
  if (saved) Memo->document()->setModified(false);
  return saved;
}

bool TForm1::MaybeSave() {
  if (!Memo->document()->isModified()) return true;
  switch (Dialogs.AskSaveChanges()) {
    case TSaveChoice::Save:
      return SaveText();
    case TSaveChoice::Discard:
      return true;
    case TSaveChoice::Cancel:
      break;
  }
  return false;
}

}  // namespace tabrosa
