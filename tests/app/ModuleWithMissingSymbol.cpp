// A module with the window's entry that needs a function no library has, as when the module
// does not fit the libraries installed.
extern "C" int ombrel_missing_function();

extern "C" int ombrel_run_window(int, char**, const void*) {
    return ombrel_missing_function();
}
