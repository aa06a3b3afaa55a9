// The floating toolbar Hoverdeck.

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    return 0;
}
