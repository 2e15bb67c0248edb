/*
 * Copies the texts of the Options window's two list boxes, in row order, as UTF-8.
 */
#include "app/options_keyword_lists.h"

#include <QListWidget>

#include "app/tform2.h"

namespace tabrosa {

namespace {
// The strings are copies, independent of later list changes.
std::vector<std::string> ItemTexts(const QListWidget& listBox) {
  std::vector<std::string> texts;
  for (int i = 0; i < listBox.count(); ++i) texts.push_back(listBox.item(i)->text().toStdString());
  return texts;
}
}  // namespace

KeywordLists KeywordListsOf(const TForm2& options) {
  return KeywordLists{ItemTexts(*options.ListBox1), ItemTexts(*options.ListBox2)};
}

}  // namespace tabrosa
