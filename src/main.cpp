/*
 * Hands the command line to zelvoraMain and returns its exit status.
 */
#include "app/Main.h"

int main(int argc, char** argv)
{
    return zelvoraMain(argc, argv);
}
