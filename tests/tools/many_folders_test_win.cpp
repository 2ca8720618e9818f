// Left out under Wine: each new name in a folder of thousands makes Wine
// read the whole folder, so making the 10,001 folders alone takes minutes.
