colors = c;
bevel = s;
