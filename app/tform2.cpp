/*
 * Builds the Options window and answers which line breaks saving should write. The keyword lists
 * and the remembered line break choice are read from the stored settings while the window is
 * constructed. After that the widgets themselves hold the state: a radio button that becomes
 * checked stores its choice at once, while SaveLineBreaks looks at the buttons and not at the
 * stored value.
 */
#include "app/tform2.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "app/save_preferences.h"
#include "engine/keyword_lists.h"
#include "ui/pixel_font.h"
#include "ui/window_placement.h"

namespace tabrosa {

namespace {

constexpr int kItemHeight = 13;

// Gives each row the same height whatever the style would choose; the width still comes from the
// base class, so it follows the word.
class TFixedHeightItems : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
  }
};

QListWidget* NewListBox(const std::vector<std::string>& words, QWidget* parent) {
  auto* listBox = new QListWidget(parent);
  // A view does not take ownership of its delegate, so the list box is made its parent and deletes
  // it.
  listBox->setItemDelegate(new TFixedHeightItems(listBox));
  listBox->setUniformItemSizes(true);
  listBox->setSelectionMode(QAbstractItemView::SingleSelection);
  listBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Rows are appended without sorting, so they keep the order of `words`, duplicates included.
  for (const std::string& word : words) listBox->addItem(QString::fromStdString(word));
  return listBox;
}

// `content` starts as a child of the window and moves into the group box, which owns and deletes
// it from then on.
QGroupBox* NewGroupBox(const QString& caption, QListWidget* content, QWidget* parent) {
  auto* groupBox = new QGroupBox(caption, parent);
  auto* layout = new QVBoxLayout(groupBox);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(content);
  content->setParent(groupBox);
  return groupBox;
}

}  // namespace

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Options"));
  setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
  SetOuterGeometry(*this, QRect(322, 255, 519, 393));

  ListBox1 = NewListBox(StoredKeywordLists().startWords, this);
  ListBox2 = NewListBox(StoredKeywordLists().endWords, this);
  GroupBox1 = NewGroupBox(QStringLiteral("Words which start a section:"), ListBox1, this);
  GroupBox2 = NewGroupBox(QStringLiteral("Words which exit a section:"), ListBox2, this);
  GroupBox1->setFixedWidth(265);
  ListBox1->setAccessibleName(QStringLiteral("Words which start a section"));
  ListBox2->setAccessibleName(QStringLiteral("Words which exit a section"));

  // Has to run before the layout below, which uses SaveLineBreaksBox; the pointer has no value
  // until then.
  CreateSaveLineBreaks();

  // The start words keep the full height; the end words share the right with the line breaks.
  auto* right = new QVBoxLayout;
  right->setSpacing(0);
  right->addWidget(GroupBox2, 1);
  right->addWidget(SaveLineBreaksBox);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(GroupBox1);
  layout->addLayout(right, 1);
}

void TForm2::CreateSaveLineBreaks() {
  SaveLineBreaksBox = new QGroupBox(QStringLiteral("Line breaks when saving"), this);
  SaveLineBreaksBox->setObjectName(QStringLiteral("SaveLineBreaksBox"));
  SaveCrLf = new QRadioButton(QStringLiteral("CR LF (Windows)"), SaveLineBreaksBox);
  SaveAsLoaded = new QRadioButton(QStringLiteral("As loaded"), SaveLineBreaksBox);
  SaveLf = new QRadioButton(QStringLiteral("LF (Linux, macOS)"), SaveLineBreaksBox);
  auto* layout = new QVBoxLayout(SaveLineBreaksBox);
  layout->setContentsMargins(6, 2, 2, 2);
  const QList<std::pair<QRadioButton*, EolChoice>> buttons = {
      {SaveCrLf, EolChoice::Crlf}, {SaveAsLoaded, EolChoice::Keep}, {SaveLf, EolChoice::Lf}};
  const EolChoice stored = StoredSaveLineBreaks();
  // Each button gets its state before its signal is connected, so opening the window writes
  // nothing back. With Keep stored, the three are set to false, true, false.
  for (const auto& [button, choice] : buttons) {
    layout->addWidget(button);
    button->setChecked(choice == stored);
    // One click toggles two buttons: going from CR LF to LF sends false from SaveCrLf and true
    // from SaveLf. Only the true one stores, so the old choice is not written again.
    connect(button, &QRadioButton::toggled, this, [choice](bool checked) {
      if (checked) StoreSaveLineBreaks(choice);
    });
  }
}

// Radio buttons with the same parent exclude each other, so at most one test holds. CR LF is also
// the answer if no button is checked.
EolChoice TForm2::SaveLineBreaks() const {
  if (SaveAsLoaded->isChecked()) return EolChoice::Keep;
  if (SaveLf->isChecked()) return EolChoice::Lf;
  return EolChoice::Crlf;
}

}  // namespace tabrosa
