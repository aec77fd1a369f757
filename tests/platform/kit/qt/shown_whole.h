#pragma once

// What a user sees of a kit window's texts: each one whole in its widget, in the widget's own
// font, and no two controls of a form over each other.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/kit/font_settings.h"

namespace testing_support {

// Every font of the kit at `points` (each role keeps its face) while it lives.
class KitFontSizeScope {
 public:
  explicit KitFontSizeScope(int points) {
    for (int i = 0; i < kit::kFontRoles; ++i) {
      auto role = static_cast<kit::FontRole>(i);
      saved_.push_back(kit::kitFont(role));
      kit::setKitFont(role, kit::FontSpec{points, kit::defaultFont(role).face});
    }
  }
  ~KitFontSizeScope() {
    for (int i = 0; i < kit::kFontRoles; ++i) {
      kit::setKitFont(static_cast<kit::FontRole>(i), saved_[static_cast<size_t>(i)]);
    }
  }
  KitFontSizeScope(const KitFontSizeScope&) = delete;
  KitFontSizeScope& operator=(const KitFontSizeScope&) = delete;

 private:
  std::vector<kit::FontSpec> saved_;
};

inline std::string describe(const QWidget* w) {
  return w->objectName().toStdString() + " \"" +
         (qobject_cast<const QLabel*>(w) != nullptr ? qobject_cast<const QLabel*>(w)->text()
          : qobject_cast<const QLineEdit*>(w) != nullptr
              ? qobject_cast<const QLineEdit*>(w)->displayText()
          : qobject_cast<const QAbstractButton*>(w) != nullptr
              ? qobject_cast<const QAbstractButton*>(w)->text()
              : QString())
             .toStdString() +
         "\"";
}

// Pixels a text takes in `w`'s font.
inline int textWidth(const QWidget* w, const QString& text) {
  return QFontMetrics(w->font()).horizontalAdvance(text);
}

// The texts of the visible labels, fields and choices of `window` each show whole in their
// widget, which lies within the window, and no two of the controls laid on the same form area
// overlap (a box frame is left
// out: other controls stand inside it). Returns the number of controls looked at.
inline int expectFormShownWhole(QWidget* window) {
  std::vector<QWidget*> placed;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisible()) {
      continue;
    }
    const int lineHeight = QFontMetrics(w->font()).height();
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->text().isEmpty()) {
        continue;
      }
      EXPECT_LE(textWidth(label, label->text()), label->width()) << describe(label);
      EXPECT_LE(lineHeight, label->height()) << describe(label);
    } else if (auto* field = qobject_cast<QLineEdit*>(w)) {
      // Qt keeps two pixels each side of a line's text.
      EXPECT_LE(textWidth(field, field->displayText()) + 4, field->width()) << describe(field);
      EXPECT_LE(lineHeight, field->height()) << describe(field);
    } else if (auto* push = qobject_cast<QPushButton*>(w)) {
      if (push->objectName().startsWith(QStringLiteral("but"))) {
        EXPECT_LE(textWidth(push, push->text()), push->width()) << describe(push);
        EXPECT_LE(lineHeight, push->height()) << describe(push);
      }
    } else if (qobject_cast<QCheckBox*>(w) != nullptr ||
               qobject_cast<QRadioButton*>(w) != nullptr) {
      // The box or circle, its spacing and the text.
      EXPECT_LE(w->sizeHint().width(), w->width()) << describe(w);
      EXPECT_LE(lineHeight, w->height()) << describe(w);
    } else {
      continue;
    }
    EXPECT_TRUE(window->rect().contains(QRect(w->mapTo(window, QPoint(0, 0)), w->size())))
        << describe(w) << " lies outside the window";
    if (!w->objectName().isEmpty()) {
      placed.push_back(w);
    }
  }
  for (size_t i = 0; i < placed.size(); ++i) {
    for (size_t j = i + 1; j < placed.size(); ++j) {
      if (placed[i]->parentWidget() == placed[j]->parentWidget()) {
        EXPECT_FALSE(placed[i]->geometry().intersects(placed[j]->geometry()))
            << describe(placed[i]) << " and " << describe(placed[j]);
      }
    }
  }
  return static_cast<int>(placed.size());
}

// Every heading of `table` shows whole in its column (the header keeps its margins each side),
// also in bold, as the headings of the chosen row's columns show.
inline void expectHeadingsWhole(QTableWidget* table) {
  QHeaderView* header = table->horizontalHeader();
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  QFont bold = header->font();
  bold.setBold(true);
  for (int i = 0; i < table->columnCount(); ++i) {
    const QString heading = table->horizontalHeaderItem(i)->text();
    EXPECT_LE(QFontMetrics(bold).horizontalAdvance(heading) + 2 * margin, header->sectionSize(i))
        << heading.toStdString();
  }
}

// Every text of `table`'s cells shows whole in its column (the view keeps a margin each side).
inline void expectCellsWhole(QTableWidget* table) {
  const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
  for (int r = 0; r < table->rowCount(); ++r) {
    for (int c = 0; c < table->columnCount(); ++c) {
      if (QTableWidgetItem* item = table->item(r, c)) {
        EXPECT_LE(textWidth(table, item->text()) + 2 * margin, table->columnWidth(c))
            << item->text().toStdString();
      }
    }
  }
}

}  // namespace testing_support
