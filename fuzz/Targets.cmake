# The fuzz targets, one line each: ombrel_fuzz_target(<name> <libraries>...). The harness is
# fuzz/<name>.cpp and its checked-in corpus fuzz/corpus/<name>/.
ombrel_fuzz_target(restore_fuzzer ombrel_core)
ombrel_fuzz_target(key_file_fuzzer ombrel_core)
ombrel_fuzz_target(rebuild_fuzzer ombrel_splitter)
ombrel_fuzz_target(settings_fuzzer ombrel_core)
ombrel_fuzz_target(strong_reader_fuzzer ombrel_core)
