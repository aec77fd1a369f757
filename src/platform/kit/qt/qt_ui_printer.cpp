// The print dialog of pictures in the Qt door: the platform's print dialog without the choice
// of printing to a file, or, where no printer is installed, a file dialog for the PDF file.
#include <QApplication>
#include <QFileDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "platform/kit/qt/qt_language.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/text/big5.h"

namespace kit {
namespace {

std::optional<Ui::PrinterChoice> askPdfFile(const Ui::PrinterRequest& request) {
  QFileDialog dialog(nullptr, QString::fromStdString(big5ToUtf8(request.title)));
  dialog.setObjectName(QStringLiteral("kitPdfFileDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.selectFile(QString::fromStdString(request.pdfPath));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  Ui::PrinterChoice choice;
  choice.pdfPath = dialog.selectedFiles().constFirst().toStdString();
  return choice;
}

std::optional<Ui::PrinterChoice> askPrinter() {
  QPrinter printer;
  printer.setOutputFileName(QString());
  // No parent: the dialog belongs to no window of its own.
  QPrintDialog dialog(&printer);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  dialog.setWindowModality(Qt::ApplicationModal);
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  Ui::PrinterChoice choice;
  choice.printerName = printer.printerName().toStdString();
  QSizeF paper = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
  choice.paperWidth = std::min(paper.width(), paper.height());
  choice.paperHeight = std::max(paper.width(), paper.height());
  return choice;
}

}  // namespace

std::optional<Ui::PrinterChoice> QtUi::choosePrinter(const PrinterRequest& request) {
  followLanguage();
  QPointer<QWidget> focus = QApplication::focusWidget();
  std::optional<PrinterChoice> choice =
      QPrinterInfo::availablePrinterNames().isEmpty() ? askPdfFile(request) : askPrinter();
  if (focus) {
    focus->setFocus();
  }
  return choice;
}

}  // namespace kit
