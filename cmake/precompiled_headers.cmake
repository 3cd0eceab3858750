# Precompiled headers: the Qt, standard and GoogleTest headers that nearly
# every file of a target includes are parsed once per target instead of once
# per file. Only headers from outside the project go here (and the test
# support, which changes seldom): a project header that changes would rebuild
# every file of the target.

set(BELUNOR_PCH_CORE
  <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QPair> <QPointer>
  <QRegularExpression> <QSet> <QString> <QStringList> <QVariant>
  <algorithm> <functional> <memory> <optional> <vector>)
set(BELUNOR_PCH_SQL <QSqlDatabase> <QSqlError> <QSqlQuery> <QSqlRecord>)
set(BELUNOR_PCH_WIDGETS
  <QAction> <QApplication> <QCheckBox> <QCloseEvent> <QComboBox> <QDateEdit> <QFormLayout> <QGroupBox>
  <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QMdiArea> <QMdiSubWindow> <QPainter>
  <QPlainTextEdit> <QPushButton> <QRegularExpressionValidator> <QScrollArea> <QSpinBox> <QTableView>
  <QVBoxLayout> <QWidget>)
set(BELUNOR_PCH_TESTS <gtest/gtest.h> <QTest> <QTemporaryDir>
  ${CMAKE_SOURCE_DIR}/tests/support/test_database.h ${CMAKE_SOURCE_DIR}/tests/support/scripted_messages.h
  ${CMAKE_SOURCE_DIR}/tests/support/window_driver.h)

# belunor_precompile(target core|sql|widgets|tests): the headers of that
# level and the levels below it.
function(belunor_precompile target level)
  set(headers ${BELUNOR_PCH_CORE})
  if(level STREQUAL "sql" OR level STREQUAL "widgets" OR level STREQUAL "tests")
    list(APPEND headers ${BELUNOR_PCH_SQL})
  endif()
  if(level STREQUAL "widgets" OR level STREQUAL "tests")
    list(APPEND headers ${BELUNOR_PCH_WIDGETS})
  endif()
  if(level STREQUAL "tests")
    list(APPEND headers ${BELUNOR_PCH_TESTS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
