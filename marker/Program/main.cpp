// The marker program Marker.

int main()
{
    return 0;
}
