// The report engine's print menu and preview window.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/kit/kit_calls.h"
#include "platform/kit/qt/grid_style.h"
#include "platform/kit/qt/qt_language.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/report_painter.h"

namespace kit {
namespace {

// Lines per page the print menu offers.
constexpr int kMinPageLines = 20;
// A configured value outside this range is clamped into it before it is shown.
constexpr int kMaxPageLines = 200;
// The preview shows a sheet at screen resolution.
constexpr double kPreviewDpi = 96.0;

// Keeps mnemonic marks, turning the kit's '^' into Qt's '&', for labels and buttons.
QString words(KitWord word) {
  return toQtText(kitWord(word));
}

// Window titles show no mnemonics, so every '&' is dropped.
QString titleOf(const std::string& big5) {
  return toQtText(big5).remove(QLatin1Char('&'));
}

}  // namespace

// Returns nullopt on Cancel, Esc or the close button; otherwise a copy of configured with only
// device, fileName and pageLines replaced, so every other field passes through unchanged.
std::optional<PrintSetup> QtUi::printMenu(const std::string& title, const PrintSetup& configured) {
  followLanguage();
  QDialog dialog(QApplication::activeWindow());
  dialog.setObjectName(QStringLiteral("kitPrintMenu"));
  dialog.setWindowTitle(titleOf(title));
  dialog.setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(&dialog);

  auto* output = new QGroupBox(words(KitWord::kOutput), &dialog);
  auto* devices = new QVBoxLayout(output);
  auto* printer = new QRadioButton(words(KitWord::kPrinter), output);
  printer->setObjectName(QStringLiteral("kitPrintPrinter"));
  auto* preview = new QRadioButton(words(KitWord::kPreview), output);
  preview->setObjectName(QStringLiteral("kitPrintPreview"));
  auto* file = new QRadioButton(words(KitWord::kFile), output);
  file->setObjectName(QStringLiteral("kitPrintFile"));
  devices->addWidget(printer);
  devices->addWidget(preview);
  devices->addWidget(file);
  // Without a default printer, a note shows the no-printer word and configured.pdfFile below the
  // choices; the printer choice itself stays selectable.
  if (QPrinterInfo::defaultPrinter().isNull()) {
    auto* note = new QLabel(words(KitWord::kNoPrinter) + QStringLiteral("\n") +
                                QString::fromStdString(configured.pdfFile),
                            output);
    note->setObjectName(QStringLiteral("kitPrintNote"));
    devices->addWidget(note);
  }
  layout->addWidget(output);

  auto* form = new QFormLayout();
  auto* fileName = new QLineEdit(QString::fromStdString(configured.fileName), &dialog);
  fileName->setObjectName(QStringLiteral("kitPrintFileName"));
  fileName->setMinimumWidth(320);
  form->addRow(words(KitWord::kFileName), fileName);
  auto* pageLines = new QSpinBox(&dialog);
  pageLines->setObjectName(QStringLiteral("kitPrintPageLines"));
  pageLines->setFont(GridStyle::get().roleFont(FontRole::kSpinButton));
  pageLines->setRange(kMinPageLines, kMaxPageLines);
  // For example, 10 lines shows as 20 and 500 as 200.
  pageLines->setValue(std::clamp(configured.pageLines, kMinPageLines, kMaxPageLines));
  form->addRow(words(KitWord::kLinesPerPage), pageLines);
  layout->addLayout(form);

  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* ok = buttons->addButton(words(KitWord::kPrint), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("kitPrintOk"));
  // Enter presses Print while it is enabled.
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(words(KitWord::kCancel), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("kitPrintCancel"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);

  // The radio buttons share the group box as parent and are auto-exclusive, so checking one
  // unchecks the others.
  switch (configured.device) {
    case PrintDevice::kPrinter:
      printer->setChecked(true);
      break;
    case PrintDevice::kPreview:
      preview->setChecked(true);
      break;
    case PrintDevice::kFile:
      file->setChecked(true);
      break;
  }
  // The file name is asked only for the file, which needs one.
  auto update = [file, fileName, ok] {
    fileName->setEnabled(file->isChecked());
    // With "File" chosen, a name of only spaces trims to empty and keeps Print disabled.
    ok->setEnabled(!file->isChecked() || !fileName->text().trimmed().isEmpty());
  };
  // toggled fires for both the button being unchecked and the one being checked; update reads the
  // current state either way.
  for (QRadioButton* b : {printer, preview, file}) {
    QObject::connect(b, &QRadioButton::toggled, &dialog, update);
  }
  QObject::connect(fileName, &QLineEdit::textChanged, &dialog, update);
  // The initial check above ran before these connections, so update is called once by hand to set
  // the starting state.
  update();

  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  PrintSetup chosen = configured;
  // Checked in the order file, preview, and otherwise printer.
  chosen.device = file->isChecked()      ? PrintDevice::kFile
                  : preview->isChecked() ? PrintDevice::kPreview
                                         : PrintDevice::kPrinter;
  // The trimmed name is stored even when the device is not the file.
  chosen.fileName = fileName->text().trimmed().toStdString();
  chosen.pageLines = pageLines->value();
  return chosen;
}

// An empty job opens no window; pages are rendered one at a time, only when shown.
void QtUi::previewReport(const PrintJob& job) {
  if (job.pages.empty()) {
    return;
  }
  QDialog dialog(QApplication::activeWindow());
  dialog.setObjectName(QStringLiteral("kitPreview"));
  dialog.setWindowTitle(titleOf(job.title));
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.resize(920, 760);
  auto* layout = new QVBoxLayout(&dialog);

  auto* scroll = new QScrollArea(&dialog);
  scroll->setAlignment(Qt::AlignHCenter);
  scroll->setBackgroundRole(QPalette::Dark);
  auto* sheet = new QLabel(scroll);
  sheet->setObjectName(QStringLiteral("kitPreviewPage"));
  scroll->setWidget(sheet);
  layout->addWidget(scroll, 1);

  auto* bar = new QHBoxLayout();
  auto* previous = new QPushButton(words(KitWord::kPreviousPage), &dialog);
  previous->setObjectName(QStringLiteral("kitPreviewPrevious"));
  // A disabled button ignores its shortcut, so PageUp on the first page does nothing.
  previous->setShortcut(Qt::Key_PageUp);
  auto* number = new QLabel(&dialog);
  number->setObjectName(QStringLiteral("kitPreviewNumber"));
  auto* next = new QPushButton(words(KitWord::kNextPage), &dialog);
  next->setObjectName(QStringLiteral("kitPreviewNext"));
  next->setShortcut(Qt::Key_PageDown);
  auto* close = new QPushButton(words(KitWord::kClose), &dialog);
  close->setObjectName(QStringLiteral("kitPreviewClose"));
  for (QPushButton* b : {previous, next, close}) {
    // No button is auto-default, so Enter pages neither way and does not close the preview.
    b->setAutoDefault(false);
  }
  bar->addWidget(previous);
  bar->addWidget(number);
  bar->addWidget(next);
  bar->addStretch(1);
  bar->addWidget(close);
  layout->addLayout(bar);

  // The lambdas capture index and the widgets by reference; this holds because exec blocks until
  // the dialog closes, inside this function.
  size_t index = 0;
  auto show = [&] {
    // The label is resized to the rendered sheet so the scroll area can scroll over the whole
    // page.
    QPixmap page = QPixmap::fromImage(renderReportPage(job, index, kPreviewDpi));
    sheet->setPixmap(page);
    sheet->resize(page.size());
    // The counter is 1-based: index 0 of a 3-page job reads "1 / 3".
    number->setText(QStringLiteral("%1 / %2").arg(index + 1).arg(job.pages.size()));
    previous->setEnabled(index > 0);
    // On the last page, index 2 of 3, 2 + 1 < 3 is false, so Next is disabled.
    next->setEnabled(index + 1 < job.pages.size());
  };
  QObject::connect(previous, &QPushButton::clicked, &dialog, [&] {
    // The bound check repeats the enabled state, so a late click cannot step past the first page.
    if (index > 0) {
      --index;
      show();
    }
  });
  QObject::connect(next, &QPushButton::clicked, &dialog, [&] {
    if (index + 1 < job.pages.size()) {
      ++index;
      show();
    }
  });
  // Close accepts and Esc rejects; both end exec, and the result is not used.
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
  show();
  dialog.exec();
}

}  // namespace kit
