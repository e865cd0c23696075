# One static library of rules per subsystem (src/<name>/*.cpp, Qt Core + Sql) and, when the
# subsystem has windows, one of screens (src/<name>/screens/*.cpp, Qt Widgets). Rules never link
# screens; the layer table of README.md says which subsystem may use which.
set(KESTAL_SCREEN_LIBS "" CACHE INTERNAL "")
include(${CMAKE_CURRENT_LIST_DIR}/KestalCapas.cmake)

# Precompiled Qt headers: most of a translation unit's time here is parsing Qt.
set(KESTAL_PCH_REGLAS <QString> <QStringList> <QVariant> <QDate> <QDateTime> <QList> <QHash>
    <QMap> <QSqlDatabase> <QSqlQuery> <QSqlRecord> <QSqlError> <QFile> <QDir> <QTextStream>
    <memory> <optional> <functional>)
set(KESTAL_PCH_PANTALLAS <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QTableView>
    <QHeaderView> <QBoxLayout> <QGridLayout> <QFormLayout> <QComboBox> <QCheckBox> <QGroupBox>
    <QRadioButton> <QApplication> <QKeyEvent>)

function(kestal_subsystem name)
    cmake_parse_arguments(K "WIDGETS" "" "DEPENDS;SCREEN_DEPENDS" ${ARGN})
    file(GLOB rules CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.h)
    kestal_capa_verificar(${name} FALSE "${K_DEPENDS}" "${rules};${headers}")
    set(scope PUBLIC)
    if(rules)
        add_library(kestal_${name} STATIC ${rules} ${headers})
        target_precompile_headers(kestal_${name} PRIVATE ${KESTAL_PCH_REGLAS})
    else()
        # A subsystem of windows only (the top) still gives its screens a rules target.
        add_library(kestal_${name} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_include_directories(kestal_${name} ${scope} ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(kestal_${name} ${scope} Qt6::Core Qt6::Sql ${K_DEPENDS})
    if(K_WIDGETS)
        target_link_libraries(kestal_${name} ${scope} Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
    endif()
    file(GLOB screens CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/screens/*.cpp
                                        ${CMAKE_SOURCE_DIR}/src/${name}/screens/*.h
                                        ${CMAKE_SOURCE_DIR}/src/${name}/screens/*.ui)
    if(screens)
        kestal_capa_verificar(${name} TRUE "${K_SCREEN_DEPENDS}" "${screens}")
        add_library(kestal_${name}_screens STATIC ${screens})
        target_precompile_headers(kestal_${name}_screens PRIVATE ${KESTAL_PCH_REGLAS} ${KESTAL_PCH_PANTALLAS})
        target_include_directories(kestal_${name}_screens PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(kestal_${name}_screens PUBLIC kestal_${name} kestal_ui_kit
            Qt6::Widgets Qt6::PrintSupport ${K_SCREEN_DEPENDS})
        set(KESTAL_SCREEN_LIBS ${KESTAL_SCREEN_LIBS} kestal_${name}_screens CACHE INTERNAL "")
    endif()
endfunction()

# One test executable per subsystem (tests/<name>/test_*.cpp). Every test is its own CTest entry
# ("<subsystem>.<Suite>.<Test>"), so a failure names its test. The list is read from the
# executable when ctest runs (PRE_TEST), not at build time: building needs no display.
include(GoogleTest)
function(kestal_tests name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${name}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(test_${name} ${sources})
    target_precompile_headers(test_${name} PRIVATE ${KESTAL_PCH_REGLAS} ${KESTAL_PCH_PANTALLAS}
        <gtest/gtest.h> <QTest>)
    target_link_libraries(test_${name} PRIVATE kestal_test_support kestal_${name})
    if(TARGET kestal_${name}_screens)
        target_link_libraries(test_${name} PRIVATE kestal_${name}_screens)
    endif()
    gtest_discover_tests(test_${name}
        TEST_PREFIX "${name}."
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KESTAL_FUENTES=${CMAKE_SOURCE_DIR};KESTAL_DIST=${KESTAL_DIST}"
            TIMEOUT 600)
endfunction()
