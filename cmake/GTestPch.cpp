// The test programs' precompiled GoogleTest header is made for this program.
int main() { return 0; }
