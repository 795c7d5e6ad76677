// The compiled-in pictures and texts are added to this library by qt_add_resources.
