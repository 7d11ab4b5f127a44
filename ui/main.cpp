#include <QApplication>
#include <QIcon>

#include "decimal_separator.h"
#include "tform1.h"

int main(int argc, char *argv[]) {
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("vorlane"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/vorlane/vorlane.png")));
  TForm1 window(SystemDecimalSeparator());
  Form1->show();
  return QApplication::exec();
}
