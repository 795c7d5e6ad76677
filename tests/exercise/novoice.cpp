// A library named libespeak-ng.so.1 that has none of its functions.
int quelpNoVoice = 0;
