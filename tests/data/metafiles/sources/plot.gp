set terminal emf color size 400,300 font "Arial,10"
set output 'gnuplot-plot.emf'
set title "sin and cos"
set key box
plot [0:6.3] sin(x) with lines lw 2 title "sin", cos(x) with linespoints pt 7 title "cos"
