// A loadable module without the window's entry, in the place where the window module goes.
extern "C" int ombrel_some_other_entry() {
    return 0;
}
