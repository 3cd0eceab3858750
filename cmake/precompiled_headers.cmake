# One precompiled header for all test programs: GoogleTest, QTest, the Qt
# widgets the tests drive and the test support are parsed once instead of in
# every test file. The libraries of src/ have none: a lean precompiled Qt
# header (about 190 MB) saves a library file between a fifth and a half of
# its compile on a fresh build, but GCC never writes the same precompiled
# header twice, so every library file of every work tree would miss the
# shared ccache (the test files, whose defines name their tree, miss it
# anyway).
set(BELUNOR_TEST_PRECOMPILED_HEADERS
  <QApplication> <QCheckBox> <QComboBox> <QDate> <QDateEdit> <QDateTime> <QDir> <QFile> <QGroupBox> <QLabel>
  <QLineEdit> <QList> <QPushButton> <QSqlQuery> <QSqlRecord> <QString> <QTemporaryDir> <QTest> <QVariant>
  <QWidget> <functional> <memory> <optional> <gtest/gtest.h>
  ${CMAKE_SOURCE_DIR}/tests/support/test_database.h ${CMAKE_SOURCE_DIR}/tests/support/scripted_messages.h
  ${CMAKE_SOURCE_DIR}/tests/support/window_driver.h)

# belunor_test_precompile(target): the first test program compiles the
# header, the others reuse it (they are compiled with the same flags).
function(belunor_test_precompile target)
  get_property(owner GLOBAL PROPERTY BELUNOR_TEST_PCH_OWNER)
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${BELUNOR_TEST_PRECOMPILED_HEADERS})
    set_property(GLOBAL PROPERTY BELUNOR_TEST_PCH_OWNER ${target})
  endif()
endfunction()
