// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up cost: a bare Qt main window with one label. Given a width
// and a height, it opens at that size, to tell what the window's size alone costs.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[]) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setCentralWidget(new QLabel(QStringLiteral("Hello")));
  const QStringList size = QApplication::arguments().mid(1);
  if (size.size() == 2) window.resize(size[0].toInt(), size[1].toInt());
  window.show();
  return QApplication::exec();
}
