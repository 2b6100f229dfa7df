# A plot of a dotted curve and a thick dashed one: gnuplot's emf terminal
# writes each dash as lines of its own, and Inkscape's WMF export of what
# it reads writes each of those as a move and a line record.
set terminal emf color solid enhanced size 640,480
set output 'plot-dashes.emf'
set samples 400
set grid
set key off
plot [0:12.6] sin(x)*cos(7*x)/2 with lines dt 3, sin(x)*exp(-x/8) with lines dt 2 lw 4
