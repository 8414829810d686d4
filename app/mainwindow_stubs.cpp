// The main window's project-file and menu operations live in mainwindow_project.cpp and
// mainwindow_actions.cpp; nothing is stubbed any more.
